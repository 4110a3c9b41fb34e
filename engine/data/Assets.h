// Assets: where the game's data files (scenes, prefabs, language files) are found.
//
// The folder is chosen once at start-up, first match wins: `--assets DIR`, the environment
// variable VORHASK_ASSETS, then the source tree's assets folder compiled into the binary.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class Assets {
public:
    static const std::filesystem::path& directory();
    // Replaces the folder (an empty path goes back to the environment / built-in choice).
    static void setDirectory(std::filesystem::path directory);
    // A path inside the assets folder ("scenes/scenes.json").
    static std::filesystem::path path(std::string_view relative);
};

} // namespace engine
