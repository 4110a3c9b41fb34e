// The game's project settings (its physics layer names) for the lifetime of a test fixture:
// read from the assets' project file when made, the engine's bare table again when gone.
// Declare it before the engine, so that it outlives the scenes.
#pragma once

#include "engine/core/Layers.h"
#include "engine/data/ProjectSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace game_test {

class GameProject {
public:
    GameProject() {
        std::string error;
        EXPECT_TRUE(engine::ProjectSettings::loadFromAssets(&error)) << error;
    }
    ~GameProject() { engine::Layers::resetToDefaults(); }
    GameProject(const GameProject&) = delete;
    GameProject& operator=(const GameProject&) = delete;
};

} // namespace game_test
