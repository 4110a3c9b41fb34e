// The screenshot saver.
#include "effects/CaptureScreen.h"

#include "engine/core/Log.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace game {

// Turns a prefix and a local time into a file path and asks the renderer to write a screenshot
// there. Save reads the clock and PathFor only formats, so a name can be worked out without taking
// a picture.
std::string CaptureScreen::PathFor(const std::string& prefix, const std::tm& localTime) {
    // The date in its usual text form, made safe for a file name: no slashes, spaces or colons.
    char text[64];
    // Seconds are the finest part, so two pictures with one prefix in the same second get the same
    // path.
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &localTime);
    std::string date = text;
    std::replace(date.begin(), date.end(), '/', '-');
    std::replace(date.begin(), date.end(), ' ', '_');
    std::replace(date.begin(), date.end(), ':', '-');
    return engine::AppServices::persistentDataPath() + prefix + "_" + date + ".png";
}

std::string CaptureScreen::Save(const std::string& prefix) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string path = PathFor(prefix, local);
    // An empty result means the request was refused; otherwise the path is returned.
    if (!engine::captureScreenshot(path)) return {};
    engine::Log::info("Foto guardada en {}", path);
    return path;
}

void CaptureScreen::describe(engine::Describe<CaptureScreen>& d) {
    d.doc("saves a screenshot into the user data folder, named by its prefix and the time");
    d.field(ENGINE_MEMBER(preString)).doc("the first part of the file name");
    d.method("Capture", &Self::CaptureNow).doc("saves the next frame as a picture");
}

} // namespace game
