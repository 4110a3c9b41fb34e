// Re-parenting a saved placement at scene start.
#include "game/Guardado.h"

namespace game {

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
    d.field(ENGINE_MEMBER(padre));
    d.field(ENGINE_MEMBER(posicion_local));
    d.field(ENGINE_MEMBER(rotacion_local));
    d.method(ENGINE_MEMBER(SetPositionAndRotation));
}


} // namespace game
