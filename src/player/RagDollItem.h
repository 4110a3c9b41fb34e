// RagDollItem: one joint of a falling body, with its rest pose relative to its parent.
#pragma once

#include "engine/core/Fields.h"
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
        d.field(ENGINE_MEMBER(rb));
        d.field(ENGINE_MEMBER(localpos));
        d.field(ENGINE_MEMBER(localeuler));
        d.field(ENGINE_MEMBER(head));
    }
};

} // namespace game
