// LaboratoryDoorBehaviour: the laboratory's sliding door, opened by the blowtorch lock; its
// rumble reaches the butcher a moment later.
#pragma once

#include "engine/nav/NavmeshCut.h"
#include "engine/tween/AnimationCurve.h"

#include <glm/vec3.hpp>

namespace game {

class LaboratoryDoorBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(LaboratoryDoorBehaviour, engine::Behaviour)
public:
    static constexpr float noiseDelay = 2.0f;

    float openedY = 2.5f; // the door's local height when open
    float openTime = 3.0f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    engine::Ref<engine::NavmeshCut> navmeshCut;
    glm::vec3 noisePosition{0.0f};
    bool abierta = false;

    void OnOpen();

    static void describe(engine::Describe<LaboratoryDoorBehaviour>& d);
};

} // namespace game
