// WindowApp: the windowed run of the game: opens the window, pumps input, runs engine frames
// on the real clock with vsync and the frame limiter, draws, and ends on quit.
#pragma once

#include "engine/core/Engine.h"

#include <functional>
#include <string>

namespace engine {

struct WindowRunOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int targetFrameRate = -1;      // frames per second to start with (AppServices changes it)
    double seconds = 0.0;          // > 0 ends the run after that much time (demos, smoke runs)
    std::function<void()> onStart; // builds the first scene once the window exists
    // Where F12 saves pictures of the screen (screenshot_<n>.png); empty: the user data folder.
    std::string screenshotFolder;
    // Told the file of each picture once it is written, to say so on screen.
    std::function<void(const std::string& file)> onScreenshot;
    // The frame-time overlay at start; F3 switches it and tells onOverlay (to store the choice).
    bool overlay = false;
    std::function<void(bool)> onOverlay;
};

// The next free picture name in `folder`: screenshot_<n>.png with n one above the highest
// number already there (1 in an empty or missing folder), so no earlier picture is replaced.
std::string nextScreenshotFile(const std::string& folder);

// Returns the process exit code (1 when no window can be opened).
int runWindowed(Engine& engine, const WindowRunOptions& options);

} // namespace engine
