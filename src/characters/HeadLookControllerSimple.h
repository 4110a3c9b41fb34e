// HeadLookControllerSimple: turns a character's spine, neck and head towards a transform (the
// player's camera) after the animation has posed the skeleton each frame, spread over chains of
// bones, limited, smoothed, and keeping chosen joints (the arms) out of the turn.
#pragma once

#include "characters/BendingSegment.h"
#include "characters/NonAffectedJoints.h"
#include "engine/core/Component.h"

#include <vector>

namespace game {

class VorhaskBehaviour;

class HeadLookControllerSimple : public engine::Behaviour {
    ENGINE_COMPONENT(HeadLookControllerSimple, engine::Behaviour)
public:
    engine::Ref<engine::Transform> rootNode; // its own transform when empty
    std::vector<BendingSegment> segments;
    std::vector<NonAffectedJoints> nonAffectedJoints;
    glm::vec3 headLookVector{0.0f, 0.0f, 1.0f};
    glm::vec3 headUpVector{0.0f, 1.0f, 0.0f};
    glm::vec3 target{0.0f};
    float effect = 1.0f;
    bool overrideAnimation = false;
    engine::Ref<engine::Transform> camToLook;
    engine::Ref<VorhaskBehaviour> vorhask; // no turn while he lies knocked out

    // Degrees from `a` to `b` about `axis` (their parts along it removed), signed.
    static float AngleAroundAxis(glm::vec3 a, glm::vec3 b, glm::vec3 axis);

    static void describe(engine::Describe<HeadLookControllerSimple>& d);

protected:
    void start() override;
    void lateUpdate() override;
};

} // namespace game
