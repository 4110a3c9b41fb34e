// App services on SDL.
#include "engine/platform/AppServices.h"

#include "engine/core/Log.h"
#include "engine/core/Product.h"

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {
bool quitFlag = false;
// Stands until the first setScreenSize; safeArea and screenSize both read it.
glm::ivec2 windowPixels{1280, 720};
int frameRate = -1;
std::string dataFolder; // set by the run, ends in "/"
} // namespace

// Only stores the number. A FrameLimiter reads its own field, so the rate has to be copied there
// to take effect.
void AppServices::setTargetFrameRate(int framesPerSecond) {
    frameRate = framesPerSecond;
}

int AppServices::targetFrameRate() {
    return frameRate;
}

std::string AppServices::version() {
    return VORHASK_VERSION;
}

void AppServices::quit() {
    quitFlag = true;
}

bool AppServices::quitRequested() {
    return quitFlag;
}

void AppServices::clearQuit() {
    quitFlag = false;
}

bool AppServices::openUrl(const std::string& url) {
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 ||
                         url.rfind("mailto:", 0) == 0;
    SKIP_IF_RETURN(!allowed, false, "refused to open \"" + url + "\": not a web or mail link");
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void AppServices::setPersistentDataPath(const std::string& folder) {
    // "saves" becomes "saves/", while an empty string stays empty so that persistentDataPath falls
    // back to its other sources.
    dataFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

std::string AppServices::persistentDataPath() {
    if (!dataFolder.empty()) return dataFolder;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("VORHASK_DATA_DIR"); env && *env) {
        std::error_code error;
        std::filesystem::create_directories(env, error);
        // A failure is only logged; the path is returned all the same.
        if (error) Log::warning("cannot make the data folder {}: {}", env, error.message());
        std::string p = env;
        return p.back() == '/' ? p : p + "/";
    }
    // SDL creates this folder if needed and ends it with a separator. The string belongs to the
    // caller, hence the copy before SDL_free.
    char* path =
        SDL_GetPrefPath(Product::info().organisation.c_str(), Product::info().application.c_str());
    if (!path) {
        Log::warning("no user data folder ({}): using the working folder", SDL_GetError());
        return "./";
    }
    std::string p = path;
    SDL_free(path);
    return p;
}

glm::vec4 AppServices::safeArea() {
    return {0.0f, 0.0f, static_cast<float>(windowPixels.x), static_cast<float>(windowPixels.y)};
}

glm::vec2 AppServices::screenSize() {
    return glm::vec2(windowPixels);
}

void AppServices::setScreenSize(int width, int height) {
    windowPixels = {width, height};
}

// At 60 frames per second the budget is about 16.7 ms: 10 ms of work leaves 6.7 ms to wait, 20 ms
// leaves none.
double FrameLimiter::waitAfter(double workSeconds) const {
    if (targetFrameRate <= 0) return 0.0;
    const double budget = 1.0 / targetFrameRate;
    return workSeconds >= budget ? 0.0 : budget - workSeconds;
}

} // namespace engine
