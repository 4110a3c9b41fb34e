// ContentCheck: loads every scene of the build list and every prefab file without running
// them, and gathers what is wrong with the data: load errors with file and JSON path, the
// warnings of each component's validate(), and objects without a stable id.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ContentProblem {
    std::string file;      // the scene or prefab file
    std::string object;    // "@id" or the object's path; empty for a load error
    std::string component; // type name; empty when the object or the file is at fault
    std::string message;   // for a load error: "/json/pointer: message"
    std::string text() const;
};

class ContentCheck {
public:
    // Checks the scenes listed in `sceneList` (files relative to its folder) and every .json
    // under `prefabFolder` (named by their path without ".json", as Prefabs names them). Needs
    // the engine with every component type registered; leaves Prefabs on its default folder.
    static std::vector<ContentProblem> run(const std::filesystem::path& sceneList,
                                           const std::filesystem::path& prefabFolder);
};

} // namespace engine
