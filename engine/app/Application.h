// Application: runs the engine's loop for the game executable. Until the window backend
// exists every run is headless: a fixed frame time, no window and no audio device.
#pragma once

#include "engine/core/Engine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct RunOptions {
    bool headless = false;
    std::optional<std::uint64_t> seed; // from the clock (and printed) when not given
    double frameSeconds = 1.0 / 60.0;  // --dt: the fixed frame time of headless runs
    double seconds = 10.0;             // how long a headless run without a script lasts
    std::string startScene;            // empty: the first scene of the build list
};

// Chooses the seed the run uses (the given one or one from the clock).
std::uint64_t chooseSeed(const RunOptions& options);

// Loads the start scene and runs frames until `seconds` of game-loop time have passed.
// Returns the process exit code.
int runHeadless(Engine& engine, const RunOptions& options);

} // namespace engine
