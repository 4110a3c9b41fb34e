// BendingSegment: one chain of bones (spine, neck, head) that turns together towards what a
// character looks at, with its limits and its smoothed state.
#pragma once

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace game {

// Holds the settings and the running state of one chain of bones, with no behaviour of its own
// beyond describing its fields. HeadLookControllerSimple fills the reference directions, the
// length and the rest rotations once in start(), then updates the smoothed angles and up direction
// each frame in lateUpdate(). The angles are measured in the space of the first bone's parent, so
// they stay meaningful while the body moves.
struct BendingSegment {
    engine::Ref<engine::Transform> firstTransform; // nearest the root
    engine::Ref<engine::Transform> lastTransform;  // the head end
    float thresholdAngleDifference = 0.0f;
    // A negative value bends the chain away from the target, while its size still sets the share
    // followed.
    float bendingMultiplier = 0.6f;
    float maxAngleDifference = 30.0f;
    float maxBendingAngle = 80.0f;
    // Multiplied by the frame time to give the share of the remaining angle covered: 5 at 0.02 s
    // covers a tenth.
    float responsiveness = 5.0f;
    // run-time
    float angleH = 0.0f;
    float angleV = 0.0f;
    glm::vec3 dirUp{0.0f, 1.0f, 0.0f};
    glm::vec3 referenceLookDir{0.0f, 0.0f, 1.0f};
    glm::vec3 referenceUpDir{0.0f, 1.0f, 0.0f};
    // Stays 0 when either end of the chain is not set at start, and lateUpdate() then skips the
    // segment.
    int chainLength = 0;
    std::vector<glm::quat> origRotations; // first bone first (not reflected)

    using Self = BendingSegment;
    static void describe(engine::Describe<BendingSegment>& d) {
        d.doc("a chain of bones that turns together towards the look target");
        d.field(ENGINE_MEMBER(firstTransform)).doc("the chain's first bone, nearest the root");
        d.field(ENGINE_MEMBER(lastTransform)).doc("the chain's last bone (the head)");
        d.field(ENGINE_MEMBER(thresholdAngleDifference))
            .unit("deg")
            .doc("angles below it do not bend the chain");
        d.field(ENGINE_MEMBER(bendingMultiplier))
            .doc("share of the angle the chain follows; its sign sets the turn's direction");
        d.field(ENGINE_MEMBER(maxAngleDifference))
            .unit("deg")
            .doc("the most the chain may lag behind the target");
        d.field(ENGINE_MEMBER(maxBendingAngle)).unit("deg").doc("the largest bend each way");
        d.field(ENGINE_MEMBER(responsiveness)).doc("speed of the smoothing");
        d.field(ENGINE_MEMBER(angleH)).state().unit("deg").doc("the smoothed horizontal bend");
        d.field(ENGINE_MEMBER(angleV)).state().unit("deg").doc("the smoothed vertical bend");
        d.field(ENGINE_MEMBER(dirUp)).state().doc("the smoothed up direction");
        d.field(ENGINE_MEMBER(referenceLookDir)).state().doc("rest look, in the parent's space");
        d.field(ENGINE_MEMBER(referenceUpDir)).state().doc("rest up, in the parent's space");
        d.field(ENGINE_MEMBER(chainLength)).state().doc("bones from the last up to the first");
    }
};

} // namespace game
