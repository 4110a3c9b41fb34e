// Following a target's pose from the scene root.
#include "game/Copiar.h"

namespace game {

void Copiar::start() {
    // Detached, so that the old parent's movement does not add to the copied pose.
    transform().setParent(nullptr, true);
}

void Copiar::lateUpdate() {
    engine::Transform* target = objetivo.get();
    if (!target) return; // nothing to follow (the target may be gone for good)
    transform().setPositionAndRotation(target->position(), target->rotation());
}

} // namespace game
