// RespawnRoom: a place where the player wakes up after being caught.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

#include <string>

namespace game {

struct RespawnRoom {
    std::string name;                        // label for the scene's author
    engine::Ref<engine::Transform> position; // where the player stands and faces
    bool used = false;                       // already woken up here in this game

    using Self = RespawnRoom;
    static void describe(engine::Describe<RespawnRoom>& d) {
        d.field(ENGINE_MEMBER(name));
        d.field(ENGINE_MEMBER(position));
        d.field(ENGINE_MEMBER(used));
    }
};

} // namespace game
