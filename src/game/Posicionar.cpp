// One-off copy of a target's pose.
#include "game/Posicionar.h"

#include "engine/core/Log.h"

namespace game {

void Posicionar::Copiar() {
    engine::Transform* target = objetivo.get();
    SKIP_IF(!target, "Posicionar has no objetivo");
    if (copiarPosicion) transform().setPosition(target->position());
    if (copiarRotacion) transform().setRotation(target->rotation());
}

void Posicionar::fields(engine::FieldVisitor& v) {
    Base::fields(v);
    v("objetivo", objetivo);
    v("copiarPosicion", copiarPosicion);
    v("copiarRotacion", copiarRotacion);
}

void Posicionar::methods(engine::MethodRegistry& m) {
    Base::methods(m);
    m.add("Copiar", &Posicionar::Copiar);
}

} // namespace game
