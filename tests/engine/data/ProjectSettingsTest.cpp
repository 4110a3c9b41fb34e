// Project settings: the layer table and the ignored pairs a file sets, the located errors of
// bad files (which leave the table as it was).
#include "engine/data/ProjectSettings.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using engine::Json;
using engine::Layers;
using engine::ProjectSettings;

// The layer table is static and shared by the whole process, so it is reset before and after each
// test. Otherwise names set by one test would be seen by the next.
class ProjectSettingsTest : public ::testing::Test {
protected:
    ProjectSettingsTest() { Layers::resetToDefaults(); }
    ~ProjectSettingsTest() override { Layers::resetToDefaults(); }

    // Applies `text`; the error, empty on success.
    std::string apply(const char* text) {
        std::string error;
        // The returned string is what the tests judge. Json::parse throws on malformed text, so
        // the texts given here must be valid JSON; malformed ones are tested through load with a
        // real file.
        ProjectSettings::apply(Json::parse(text), "project.json", &error);
        return error;
    }

    engine::LogCapture log_{true};
};

TEST_F(ProjectSettingsTest, NamesLayersAndIgnoresPairsByNameOrNumber) {
    // One pair is given by names, which stand for layers 8 and 16, and the other by numbers. The
    // pair [1, 1] makes a layer ignore itself.
    ASSERT_EQ(apply(R"({"layers": {"1": "Walls", "8": "Player", "16": "Bones"},
                        "ignoreCollisions": [["Player", "Bones"], [1, 1]]})"),
              "");
    EXPECT_EQ(Layers::nameToLayer("Walls"), 1);
    EXPECT_EQ(Layers::layerToName(16), "Bones");
    EXPECT_EQ(Layers::layerToName(0), "Default"); // not renamed by the file
    EXPECT_EQ(Layers::layerToName(2), "");
    // The file gives the pair as 8, 16 and it is asked for as 16, 8: the order within a pair does
    // not matter.
    EXPECT_TRUE(Layers::getIgnoreLayerCollision(16, 8));
    EXPECT_TRUE(Layers::getIgnoreLayerCollision(1, 1));
    EXPECT_FALSE(Layers::getIgnoreLayerCollision(1, 8));
}

TEST_F(ProjectSettingsTest, ApplyingAgainReplacesTheWholeTable) {
    ASSERT_EQ(apply(R"({"layers": {"3": "Old"}, "ignoreCollisions": [[3, 0]]})"), "");
    // This file mentions neither layer 3 nor any pair, so both must vanish. Merging it into the
    // earlier table would leave them in place.
    ASSERT_EQ(apply(R"({"layers": {"0": "Base", "4": "New"}})"), "");
    // A name that no layer has gives -1.
    EXPECT_EQ(Layers::nameToLayer("Old"), -1);
    EXPECT_EQ(Layers::layerToName(0), "Base");
    EXPECT_EQ(Layers::nameToLayer("New"), 4);
    EXPECT_FALSE(Layers::getIgnoreLayerCollision(3, 0));
}

TEST_F(ProjectSettingsTest, BadFilesFailAtTheirEntryAndChangeNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error names the place as a path into the document: /ignoreCollisions/1/1 is the second
    // member of the second pair, counted from zero. A layer key must be a number as a whole, so
    // "1x" is refused rather than read as 1. An unknown setting is reported ahead of the wrong
    // type of "layers".
    const Case cases[] = {
        {R"([])", "project.json: /: expected an object"},
        {R"({})", "project.json: /layers: missing"},
        {R"({"layers": [], "x": 1})", "project.json: /x: unknown setting"},
        {R"({"layers": ["Walls"]})", "project.json: /layers: expected"},
        {R"({"layers": {"32": "Far"}})", "project.json: /layers/32: expected a layer number 0..31"},
        {R"({"layers": {"1x": "Odd"}})", "project.json: /layers/1x: expected a layer number"},
        {R"({"layers": {"-1": "Neg"}})", "project.json: /layers/-1: expected a layer number"},
        {R"({"layers": {"1": ""}})", "project.json: /layers/1: expected a layer name"},
        {R"({"layers": {"1": 7}})", "project.json: /layers/1: expected a layer name"},
        {R"({"layers": {"1": "A", "2": "A"}})",
         "project.json: /layers/2: the name 'A' is already layer 1"},
        {R"({"layers": {"1": "A"}, "ignoreCollisions": {}})",
         "project.json: /ignoreCollisions: expected a list"},
        {R"({"layers": {"1": "A"}, "ignoreCollisions": [["A"]]})",
         "project.json: /ignoreCollisions/0: expected a pair"},
        {R"({"layers": {"1": "A"}, "ignoreCollisions": [["A", 1], ["A", "B"]]})",
         "project.json: /ignoreCollisions/1/1: unknown layer 'B'"},
        {R"({"layers": {"1": "A"}, "ignoreCollisions": [[40, 1]]})",
         "project.json: /ignoreCollisions/0/0: expected a layer number 0..31"},
        {R"({"layers": {"1": "A"}, "ignoreCollisions": [[true, 1]]})",
         "project.json: /ignoreCollisions/0/0: expected a layer name or number"},
    };
    // Stands for the table in use before a bad file. It must still be there after every case.
    Layers::setLayerName(5, "Kept");
    for (const Case& c : cases) {
        const std::string error = apply(c.text);
        // rfind with position 0 tests that the error begins with the expected text, so a case may
        // leave out the end of a message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
        EXPECT_EQ(Layers::layerToName(5), "Kept") << c.text;
        // Several cases name layer 1 "A" correctly and fail further on, so a table changed entry
        // by entry while reading would show up here.
        EXPECT_EQ(Layers::nameToLayer("A"), -1) << c.text;
        EXPECT_FALSE(Layers::getIgnoreLayerCollision(1, 1)) << c.text;
    }
}

TEST_F(ProjectSettingsTest, MissingAndBrokenFilesNameTheFile) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("project_settings_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::string error;
    EXPECT_FALSE(ProjectSettings::load(folder / "none.json", &error));
    EXPECT_EQ(error, (folder / "none.json").string() + ": cannot be opened");

    const std::filesystem::path broken = folder / "broken.json";
    std::ofstream(broken) << "{\"layers\": {\n  \"1\": \"A\",\n}";
    EXPECT_FALSE(ProjectSettings::load(broken, &error));
    EXPECT_NE(error.find(broken.string() + ": not valid JSON"), std::string::npos) << error;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_TRUE(log_.contains("project settings not applied"));
    std::filesystem::remove_all(folder);
}

} // namespace
