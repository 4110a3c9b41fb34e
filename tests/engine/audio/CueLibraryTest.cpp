// The cue file: what a good one gives and where a bad one is reported.
#include "engine/audio/CueLibrary.h"

#include <gtest/gtest.h>

namespace {

// Cue "a" gives nothing but its files and so shows the defaults, while "b" sets each of the other
// fields.
TEST(CueLibrary, ReadsEveryFieldAndItsDefaults) {
    engine::CueLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.load(R"({"groups": {"g": {"volume": 0.4}},
        "playlists": {"Menu": {"tracks": ["a"]}},
        "cues": {
          "a": {"files": ["x/a_1", "x/a_2"]},
          "b": {"files": ["b"], "bus": "3D AMBIENT", "volume": 0.5, "pitch": [0.8, 1.2],
                "spatial": "3D", "minDistance": 2, "maxDistance": 12, "rolloff": "linear",
                "group": "g", "loop": true}}})",
                         "cues", error))
        << error;
    const engine::CueDefinition* a = lib.find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->files.size(), 2u);
    // A cue without a group forms one under its own name. No "groups" entry exists for it, so the
    // volume of that group is 1 below.
    EXPECT_EQ(a->group, "a");
    EXPECT_EQ(a->bus, engine::AudioBus::Sound2D);
    EXPECT_FALSE(a->spatial);
    const engine::CueDefinition* b = lib.find("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bus, engine::AudioBus::Ambient3D);
    EXPECT_TRUE(b->spatial && b->loop);
    EXPECT_EQ(b->rolloff, engine::Rolloff::Linear);
    // A pair of pitches is read as lowest and highest.
    EXPECT_FLOAT_EQ(b->pitchMin, 0.8f);
    EXPECT_FLOAT_EQ(b->maxDistance, 12.0f);
    EXPECT_FLOAT_EQ(lib.groupVolume("g"), 0.4f);
    EXPECT_FLOAT_EQ(lib.groupVolume("a"), 1.0f);
    // Only "b" names the group "g", so it is the one cue listed there.
    EXPECT_EQ(lib.cuesOfGroup("g").size(), 1u);
    ASSERT_NE(lib.findPlaylist("Menu"), nullptr);
    EXPECT_EQ(lib.findPlaylist("Menu")->tracks[0], "a");
}

// A load that fails must say where the fault is and leave the library as it was.
TEST(CueLibrary, BadInputNamesWhereItIsAndKeepsWhatWasLoaded) {
    struct Case {
        const char* json;
        const char* where; // expected in the message
    };
    // Each entry breaks one rule. Among them: bus names are case-sensitive ("3d" is refused), a
    // volume of 1.5 is too high, a pitch pair must not run downwards, an unknown key such as
    // "loops" is an error and not ignored, and a playlist may only name cues that exist.
    const Case cases[] = {
        {R"({"cues": {"a": {"files": ["a"]}})", "cues.json"}, // truncated
        {R"({"sounds": {}})", "\"cues\""},
        {R"({"cues": {"a": {}}})", "/cues/a/files"},
        {R"({"cues": {"a": {"files": [3]}}})", "/cues/a/files"},
        {R"({"cues": {"a": {"files": ["a"], "bus": "3d"}}})", "/cues/a/bus"},
        {R"({"cues": {"a": {"files": ["a"], "volume": 1.5}}})", "/cues/a/volume"},
        {R"({"cues": {"a": {"files": ["a"], "pitch": [1.2, 0.8]}}})", "/cues/a/pitch"},
        {R"({"cues": {"a": {"files": ["a"], "spatial": true}}})", "/cues/a/spatial"},
        {R"({"cues": {"a": {"files": ["a"], "minDistance": 5, "maxDistance": 2}}})", "/cues/a"},
        {R"({"cues": {"a": {"files": ["a"], "loops": true}}})", "/cues/a/loops"},
        {R"({"cues": {"a": {"files": ["a"]}}, "groups": {"g": {}}})", "/groups/g"},
        {R"({"cues": {"a": {"files": ["a"]}}, "playlists": {"Menu": {"tracks": ["b"]}}})",
         "/playlists/Menu/tracks"},
    };
    engine::CueLibrary lib;
    std::string error;
    // This cue is the one to look for after each failure. A load that cleared the library before
    // reading would lose it at the first case.
    ASSERT_TRUE(lib.load(R"({"cues": {"kept": {"files": ["k"]}}})", "cues.json", error));
    for (const Case& c : cases) {
        // Without this a message left by the case before could satisfy the searches below.
        error.clear();
        EXPECT_FALSE(lib.load(c.json, "cues.json", error)) << c.json;
        // The name passed to load() must be in the message too, and for the truncated text it is
        // the only place asked for.
        EXPECT_NE(error.find("cues.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " gave: " << error;
        EXPECT_NE(lib.find("kept"), nullptr) << c.json;
    }
}

} // namespace
