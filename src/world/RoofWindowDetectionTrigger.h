// RoofWindowDetectionTrigger: the volume under the roof entrance. The entrance offers its climb
// only while the player stands in it.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class RoofEntranceBehaviour;

class RoofWindowDetectionTrigger : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(RoofWindowDetectionTrigger, engine::Behaviour)
public:
    engine::Ref<RoofEntranceBehaviour> window; // its roof entrance

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::Describe<RoofWindowDetectionTrigger>& d);
};

} // namespace game
