// HoleTrigger: a floor that gives way. The player, the butcher or a bone of his knocked-out
// body coming onto it breaks it: its pieces come loose and fall, and the trigger is spent.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace game {

class HoleTrigger : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(HoleTrigger, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Rigidbody>> cachos; // the floor pieces
    bool fallen = false;                                // broken (it breaks once)

    // Whether a collider with this tag breaks the floor.
    static bool BreaksFloor(const std::string& tag);
    void Fall();

    void onTriggerEnter(engine::Collider& other) override;
    static void describe(engine::Describe<HoleTrigger>& d);
};

} // namespace game
