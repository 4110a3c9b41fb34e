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

void Guardado::fields(engine::FieldVisitor& v) {
    Base::fields(v);
    v("padre", padre);
    v("posicion_local", posicion_local);
    v("rotacion_local", rotacion_local);
}

void Guardado::methods(engine::MethodRegistry& m) {
    Base::methods(m);
    m.add("SetPositionAndRotation", &Guardado::SetPositionAndRotation);
}

} // namespace game
