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

    void fields(engine::FieldVisitor& v) {
        v("name", name);
        v("position", position);
        v("used", used);
    }
};

} // namespace game
