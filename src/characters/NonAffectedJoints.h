// NonAffectedJoints: a joint (an arm, say) that keeps some of its own direction while the chain
// above it turns towards the look target.
#pragma once

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"

namespace game {

struct NonAffectedJoints {
    engine::Ref<engine::Transform> joint;
    float effect = 0.0f; // 0 keeps its direction, 1 follows the bend fully

    using Self = NonAffectedJoints;
    static void describe(engine::Describe<NonAffectedJoints>& d) {
        d.doc("a joint that keeps part of its direction while the chain turns");
        d.field(ENGINE_MEMBER(joint)).doc("the joint");
        d.field(ENGINE_MEMBER(effect)).range(0, 1).doc("0 keeps its direction, 1 follows fully");
    }
};

} // namespace game
