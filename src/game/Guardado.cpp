// Re-parenting a saved placement at scene start.
#include "game/Guardado.h"

namespace game {

// Puts its object under padre on waking, then writes the stored local position and angles. The
// parent comes first because local values are measured against it. SetPositionAndRotation does the
// reverse, overwriting the same three fields from the current transform; at the scene root it
// records a null parent.
void Guardado::awake() {
    transform().setParent(padre.get(), false);
    transform().setLocalPosition(posicion_local);
    transform().setLocalEulerAngles(rotacion_local);
}

void Guardado::SetPositionAndRotation() {
    padre = transform().parent();
    posicion_local = transform().localPosition();
    rotacion_local = transform().localEulerAngles();
}

void Guardado::describe(engine::Describe<Guardado>& d) {
    d.doc("puts its object at a fixed local place under another object when the scene starts");
    d.field(ENGINE_MEMBER(padre)).doc("the parent to sit under; null: the scene root");
    d.field(ENGINE_MEMBER(posicion_local)).unit("m").doc("position under the parent");
    d.field(ENGINE_MEMBER(rotacion_local)).unit("degrees").doc("Euler angles under the parent");
    d.method(ENGINE_MEMBER(SetPositionAndRotation))
        .doc("records the object's current parent and local place");
}

} // namespace game
