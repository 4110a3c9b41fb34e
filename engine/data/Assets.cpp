// The assets folder: command line, environment, then the folder known at build time.
#include "engine/data/Assets.h"

#include <cstdlib>

#ifndef VORHASK_ASSETS_DIR
#define VORHASK_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

std::filesystem::path defaultDirectory() {
    if (const char* env = std::getenv("VORHASK_ASSETS"); env && *env) return env;
    return VORHASK_ASSETS_DIR;
}

std::filesystem::path& current() {
    static std::filesystem::path dir = defaultDirectory();
    return dir;
}

} // namespace

const std::filesystem::path& Assets::directory() {
    return current();
}

void Assets::setDirectory(std::filesystem::path directory) {
    current() = directory.empty() ? defaultDirectory() : std::move(directory);
}

std::filesystem::path Assets::path(std::string_view relative) {
    return current() / std::filesystem::path(relative);
}

} // namespace engine
