// PlayerNearScientistTrigger: the area around the scientist. Whatever enters or leaves it is
// passed to him (he cares about the player only); with no scientist it does nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class PlayerNearScientistTrigger : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(PlayerNearScientistTrigger, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> scientist; // the scientist; null: the one this belongs to

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    static void describe(engine::Describe<PlayerNearScientistTrigger>& d);
};

} // namespace game
