// The assets folder: command line, environment, then the folder known at build time.
#include "engine/data/Assets.h"

#include <cstdlib>

#ifndef VORHASK_ASSETS_DIR
#define VORHASK_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

// Always absolute: paths made from it (a controller's folder, then its clips) must not depend
// on the working folder or be joined to it twice.
std::filesystem::path absoluteFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::path out = std::filesystem::absolute(dir, ec);
    return ec ? dir : out.lexically_normal();
}

std::filesystem::path defaultDirectory() {
    if (const char* env = std::getenv("VORHASK_ASSETS"); env && *env) return absoluteFolder(env);
    return absoluteFolder(VORHASK_ASSETS_DIR);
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
    current() = directory.empty() ? defaultDirectory() : absoluteFolder(directory);
}

std::filesystem::path Assets::path(std::string_view relative) {
    return current() / std::filesystem::path(relative);
}

} // namespace engine
