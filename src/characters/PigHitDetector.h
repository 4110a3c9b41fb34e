// PigHitDetector: the pig's snout. Whatever comes against it is passed to the pig.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class PigHitDetector : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(PigHitDetector, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> pig; // the pig; null: the pig this snout belongs to

    void onTriggerEnter(engine::Collider& other) override;
    static void describe(engine::Describe<PigHitDetector>& d);
};

} // namespace game
