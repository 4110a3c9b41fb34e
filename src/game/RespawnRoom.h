// RespawnRoom: a place where the player wakes up after being caught.
#pragma once

#include "engine/core/Describe.h"
#include "engine/core/Transform.h"

#include <string>

namespace game {

struct RespawnRoom {
    std::string name;                        // label for the scene's author
    engine::Ref<engine::Transform> position; // where the player stands and faces
    bool used = false;                       // already woken up here in this game

    using Self = RespawnRoom;
    static void describe(engine::Describe<RespawnRoom>& d) {
        d.doc("a place where the player wakes up after being caught");
        d.field(ENGINE_MEMBER(name)).doc("label for the scene's author");
        d.field(ENGINE_MEMBER(position)).doc("where the player stands and faces on waking");
        d.field(ENGINE_MEMBER(used)).state().doc("already woken up here in this game");
    }
};

} // namespace game
