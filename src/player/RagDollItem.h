// RagDollItem: one joint of a falling body, with its rest pose relative to its parent.
#pragma once

#include "engine/core/Describe.h"
#include "engine/physics/Rigidbody.h"

#include <glm/vec3.hpp>

namespace game {

struct RagDollItem {
    engine::Ref<engine::Rigidbody> rb; // the joint's body; an item without one is skipped
    glm::vec3 localpos{0.0f};          // rest position, recorded at start
    glm::vec3 localeuler{0.0f};        // rest Euler angles, degrees, recorded at start
    bool head = false;                 // the head joint (the butcher's blow knocks it aside)

    using Self = RagDollItem;
    static void describe(engine::Describe<RagDollItem>& d) {
        d.doc("one joint of a falling body");
        d.field(ENGINE_MEMBER(rb)).doc("the joint's body");
        d.field(ENGINE_MEMBER(localpos)).state().unit("m").doc("rest position, recorded at start");
        d.field(ENGINE_MEMBER(localeuler))
            .state()
            .unit("degrees")
            .doc("rest Euler angles, recorded at start");
        d.field(ENGINE_MEMBER(head)).doc("the head joint, knocked aside by the butcher's blow");
    }
};

} // namespace game
