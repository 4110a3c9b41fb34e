// ProjectSettings: the game's settings that the engine applies but does not choose, read from
// one JSON file at start-up (`project.json` in the assets folder). Today that is the physics
// layer table and the collision matrix:
//
//   {"layers": {"0": "Default", "1": "Walls", "8": "Player"},
//    "ignoreCollisions": [["Player", "Ragdoll"]]}
//
// "layers" is required: keys are layer numbers 0..31, values unique non-empty names; layers
// left out stay unnamed. "ignoreCollisions" (optional) lists layer pairs, by name or number,
// that do not collide. The whole file is checked before anything is applied: a bad file
// leaves the layer table as it was and reports the first error as "file: /json/pointer: message".
#pragma once

#include "engine/data/FieldJson.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ProjectSettings {
public:
    // Where the settings live inside the assets folder.
    static constexpr std::string_view fileName = "project.json";

    // Reads `file` and applies it (after Layers::resetToDefaults). False, with the error logged
    // and stored in `error` when given, when the file is missing or wrong.
    static bool load(const std::filesystem::path& file, std::string* error = nullptr);
    static bool apply(const Json& document, std::string_view fileLabel,
                      std::string* error = nullptr);
    // The project file of the current assets folder.
    static bool loadFromAssets(std::string* error = nullptr);
};

} // namespace engine
