// One-off copy of a target's pose.
#include "game/Posicionar.h"

#include "engine/core/Log.h"

namespace game {

// Copies the target's world position, rotation or both onto its object, once per call and not by
// itself each frame. Both switches start off, so until one is set a call moves nothing.
void Posicionar::Copiar() {
    engine::Transform* target = objetivo.get();
    SKIP_IF(!target, "Posicionar has no objetivo");
    // World values are written, so the two objects may have different parents.
    if (copiarPosicion) transform().setPosition(target->position());
    if (copiarRotacion) transform().setRotation(target->rotation());
}

void Posicionar::describe(engine::Describe<Posicionar>& d) {
    d.doc("copies another object's world position and rotation when the scene asks");
    d.field(ENGINE_MEMBER(objetivo)).doc("the object whose pose is copied");
    d.field(ENGINE_MEMBER(copiarPosicion)).doc("copy the world position");
    d.field(ENGINE_MEMBER(copiarRotacion)).doc("copy the world rotation");
    d.method(ENGINE_MEMBER(Copiar)).doc("copies the chosen parts of the target's pose once");
}

std::vector<std::string> Posicionar::validate() const {
    std::vector<std::string> warnings = Base::validate();
    // Both switches being off gives no warning here.
    if (!objetivo) warnings.push_back("objetivo is not set");
    return warnings;
}

} // namespace game
