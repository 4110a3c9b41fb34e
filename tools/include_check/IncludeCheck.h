// The include check: which engine module may include which. Every #include of a file under
// engine/<module>/ is held to the module graph the build writes (one line per module,
// "physics:core;nav"): "engine/<other>/..." only for a module it uses, and never a header of
// the game (anything not under engine/, or a path found under src/).
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace include_check {

// Module name -> the modules it may use.
using ModuleGraph = std::map<std::string, std::set<std::string>>;

struct Violation {
    std::string file; // relative to the scanned root ("engine/core/Scene.h")
    int line = 0;     // from 1
    std::string message;
    std::string text() const;
};

// Reads the graph file; false (with `error` naming the file and line) when it is malformed.
bool readGraph(const std::filesystem::path& file, ModuleGraph& graph, std::string& error);

// Every violation under `root`/engine, in file then line order. `scanned` gets the number of
// files read (a check that read none checked nothing).
std::vector<Violation> check(const std::filesystem::path& root, const ModuleGraph& graph,
                             int* scanned = nullptr);

} // namespace include_check
