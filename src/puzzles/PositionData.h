// PositionData: one place as the registry keeps it: its centre, every marker point in the order
// they registered, and the type and flags read from the centre marker.
#pragma once

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"
#include "puzzles/PositionPlace.h"
#include "puzzles/PositionType.h"

#include <vector>

namespace game {

struct PositionData {
    PositionPlace place = PositionPlace::COCINA;
    engine::Ref<engine::Transform> centerPosition; // null until a centre marker registers
    std::vector<engine::Ref<engine::Transform>> points;
    PositionType type = PositionType::COMUN;
    bool canStartHere = false;
    bool onlyIfFollowingPlayer = false;

    using Self = PositionData;
    static void describe(engine::Describe<PositionData>& d) {
        d.doc("one place of the farm: its centre, its marker points, its type and flags");
        d.field(ENGINE_MEMBER(place)).doc("which place");
        d.field(ENGINE_MEMBER(centerPosition)).doc("the centre marker; null until one registers");
        d.field(ENGINE_MEMBER(points)).doc("every marker of the place, in registration order");
        d.field(ENGINE_MEMBER(type)).doc("what the place is for, from the centre marker");
        d.field(ENGINE_MEMBER(canStartHere)).doc("a character may appear here after a reset");
        d.field(ENGINE_MEMBER(onlyIfFollowingPlayer))
            .doc("offered only to a character heading for the player");
    }
};

} // namespace game
