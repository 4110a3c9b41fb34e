// FoodPuzleDetector: the food put in the pig's cage. The pig walking into it smells the food
// and runs at its cell door. The cage shows this detector when food is put in.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class FoodPuzleDetector : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(FoodPuzleDetector, engine::Behaviour)
public:
    void onTriggerEnter(engine::Collider& other) override;
    static void describe(engine::Describe<FoodPuzleDetector>& d);
};

} // namespace game
