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

void Posicionar::describe(engine::Describe<Posicionar>& d) {
    d.field(ENGINE_MEMBER(objetivo));
    d.field(ENGINE_MEMBER(copiarPosicion));
    d.field(ENGINE_MEMBER(copiarRotacion));
    d.method(ENGINE_MEMBER(Copiar));
}


} // namespace game
