// App services of the platform: the build's version, quitting, opening a link in the user's
// browser (SDL's URL opener, never a shell), the user data folder and the screen's safe area.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

class AppServices {
public:
    static std::string version(); // from the build
    static void quit();           // the windowed run ends after this frame
    static bool quitRequested();
    static void clearQuit();
    // Only http(s) and mailto links; false (logged) when refused or failed.
    static bool openUrl(const std::string& url);
    // The one folder for everything the game writes (settings, pictures, logs), ending in "/":
    // the folder set below, else VORHASK_DATA_DIR, else the platform's per-user folder.
    static std::string persistentDataPath();
    // The run's data folder (--data-dir, or the default once it was made); empty unsets it.
    static void setPersistentDataPath(const std::string& folder);
    // Pixels of the screen free of notches and rounded corners (x, y, width, height); the
    // whole window on desktop.
    static glm::vec4 safeArea();
    static void setScreenSize(int width, int height);
    static glm::vec2 screenSize(); // pixels of the window's drawable
    // Frames per second the windowed run aims for; <= 0 leaves pacing to vsync (the default).
    static void setTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();
};

// Paces frames to a target rate: how long to wait after a frame that took `workSeconds`.
class FrameLimiter {
public:
    int targetFrameRate = -1; // frames per second; <= 0 runs as fast as vsync allows
    // Seconds to sleep before the next frame (0 when late or unlimited). A late frame is not
    // made up for by rushing the following ones.
    double waitAfter(double workSeconds) const;
};

} // namespace engine
