// RoofHoleDetector: loose roof tiles. When the player steps onto them they burst apart and
// slide off the roof with a crash, once.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace game {

class RoofHoleDetector : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(RoofHoleDetector, engine::Behaviour)
public:
    static constexpr float explosionForce = 10.0f;
    static constexpr float explosionRadius = 2.0f; // m

    std::vector<engine::Ref<engine::Rigidbody>> tejas; // the tiles' bodies

    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::Describe<RoofHoleDetector>& d);
};

} // namespace game
