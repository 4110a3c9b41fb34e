// ChangeSlopeLimitTrigger: a climbing zone (a ladder). While the player is inside, its capsule
// climbs anything: the zone's slope limit, step offset and skin width replace the capsule's
// own, which come back when the player leaves.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class ChangeSlopeLimitTrigger : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(ChangeSlopeLimitTrigger, engine::Behaviour)
public:
    int slopeLimitInsideTrigger = 90;       // degrees
    float stepOffsetInsideTrigger = 0.01f;  // metres
    float skinWidthInsideTrigger = 0.0001f; // metres
    float lastSlope = 0.0f;                 // the capsule's own values, found on entry
    float lastStepOffset = 0.0f;
    float lastSkinWidth = 0.0f;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    static void describe(engine::Describe<ChangeSlopeLimitTrigger>& d);
};

} // namespace game
