// PlayerRagDollPart: one part of the falling body; it thuds on every contact.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class PlayerRagDollPart : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(PlayerRagDollPart, engine::Behaviour)
public:
    void onCollisionEnter(const engine::Collision& collision) override;
};

} // namespace game
