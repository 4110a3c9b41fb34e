// DoorPigDetector: the pig's cell door. The pig running at it (to the food it smelled) bursts
// it: the splinters fly, the way out is shown, and the door and the food detector are gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace game {

class DoorPigDetector : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(DoorPigDetector, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::Rigidbody>> astillas; // the door's splinters
    engine::Ref<engine::GameObject> foodPuzleDetector;    // hidden with the door
    engine::Ref<engine::GameObject> action;               // shown once the door is broken
    bool broken = false;

    void onTriggerEnter(engine::Collider& other) override;
    static void describe(engine::Describe<DoorPigDetector>& d);

private:
    void burst(const glm::vec3& centre);
};

} // namespace game
