// CaptureScreen: saves a screenshot into the user data folder, named by a prefix and the local
// date and time ("<prefix>_12-24-2026_23-05-09.png").
#pragma once

#include "engine/core/Component.h"

#include <ctime>
#include <string>

namespace game {

class CaptureScreen : public engine::Behaviour {
    ENGINE_COMPONENT(CaptureScreen, engine::Behaviour)
public:
    std::string preString; // the first part of the file name

    // Asks the renderer to save the next frame; the path it will be written to, or empty when
    // no renderer runs (headless).
    std::string Capture() { return Save(preString); }
    void CaptureNow() { Capture(); }
    // The same for any prefix (the console's screenshots).
    static std::string Save(const std::string& prefix);
    // The file the picture goes to for a moment of local time.
    static std::string PathFor(const std::string& prefix, const std::tm& localTime);

    static void describe(engine::Describe<CaptureScreen>& d);
};

} // namespace game
