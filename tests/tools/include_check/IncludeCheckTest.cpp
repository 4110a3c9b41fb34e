// The include check on a small tree with one fault of each kind, and on a malformed graph.
#include "IncludeCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The tests run readGraph and check on real files and compare the exact message texts, so
// rewording a message in the tool breaks them. The fixture tree is found through an environment
// variable, or from the current directory when that is unset.
fs::path sourceDir() {
    const char* dir = std::getenv("VORHASK_SOURCE_DIR");
    return dir ? dir : ".";
}

TEST(IncludeCheck, NamesTheFileAndLineOfEveryForbiddenInclude) {
    const fs::path root = sourceDir() / "tests/fixtures/include_check";
    include_check::ModuleGraph graph;
    std::string error;
    ASSERT_TRUE(include_check::readGraph(root / "modules.txt", graph, error)) << error;
    int scanned = 0;
    std::vector<std::string> found;
    for (const auto& v : include_check::check(root, graph, &scanned))
        found.push_back(v.text());
    // Four files are read but the faults name only three, so one file passes.
    EXPECT_EQ(scanned, 4);
    // The order counts in the comparison; it is that of the sorted paths, then of the lines.
    const std::vector<std::string> expected = {
        "engine/core/Bad.h:5: includes engine/render/Renderer.h, but module core may use only "
        "no other module",
        "engine/nav/Agent.cpp:4: includes \"Local.h\": engine files include engine headers by "
        "their \"engine/<module>/\" path",
        "engine/nav/Agent.cpp:5: includes the game's player/Jugador.h (src/)",
        "engine/stray/Lost.h:1: 'stray' is not an engine module of the build",
    };
    EXPECT_EQ(found, expected);
}

TEST(IncludeCheck, AMalformedGraphIsRefusedWithItsLine) {
    const fs::path file = fs::temp_directory_path() / "include_check_graph.txt";
    std::ofstream(file) << "core:\n\nnav core\n";
    include_check::ModuleGraph graph;
    std::string error;
    EXPECT_FALSE(include_check::readGraph(file, graph, error));
    EXPECT_EQ(error, file.string() + ":3: expected module:used;used");
    std::ofstream(file) << "";
    // The graph is emptied because the failed read above left core in it, and with that entry the
    // empty file would be accepted.
    EXPECT_FALSE(include_check::readGraph(file, graph = {}, error));
    EXPECT_EQ(error, file.string() + ": names no module");
    fs::remove(file);
}

} // namespace
