// The game's own cue file and the bank the build generates from it, and the check that every
// cue, group and playlist the code names by a literal has a definition.
#include "engine/audio/AudioManager.h"
#include "engine/audio/CueLibrary.h"
#include "engine/audio/Wav.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Scans the game's sources for sound names written as literals, looks each one up in the cue file,
// then checks the generated WAV clips themselves. audioNamesIn turns one source text into NameUse
// records, whose kind decides which lookup of the cue library must know the name. The GameBank
// fixture loads the cue file afresh for each of its tests. Names put together at run time are
// listed by hand, because the scan passes over them. The tests that read clips need the bank to be
// built first.
struct NameUse {
    enum Kind { Cue, Group, Playlist } kind;
    std::string name;
    int line;
};

// The names passed as string literals to the audio manager's calls in one source text. A literal
// that only starts a name built at run time ("playerstep_" + surface) is not a name; the cue
// families test checks those.
std::vector<NameUse> audioNamesIn(const std::string& text) {
    // Group 1 is the function and group 2 the literal, which must be the first argument. The word
    // boundary keeps a call like restart("x") from counting as start. The look-ahead refuses a
    // literal followed by a plus sign, and since the name part cannot run past a quote, such a
    // call drops out whole. Static, so the pattern is compiled once and not for each source file.
    static const std::regex call(
        R"(\b(playCue|playCueAt|playCueAttached|stopCue|fadeCue|isCuePlaying|playGroup|stopGroup|)"
        R"(fadeGroup|isGroupPlaying|setGroupVolume|start)\s*\(\s*"([^"]*)\"(?!\s*\+))");
    std::vector<NameUse> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call);
         it != std::sregex_iterator(); ++it) {
        const std::string fn = (*it)[1];
        // Newlines before the match plus one, so a call on the first line gives 1. The position is
        // that of the function's name, even if the literal stands on a later line.
        const int line =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + it->position(), '\n'));
        NameUse::Kind kind = NameUse::Cue;
        if (fn == "start") {
            // Only a playlist controller's start names a playlist.
            const std::size_t from = it->position() > 40 ? it->position() - 40 : 0;
            // Leaving out the first letter matches both playlist and Playlist. The window is
            // narrow on purpose: before start("Run") in the scanner's test, 40 characters reach
            // back only to "oller()." of the line above, while 52 would take in its "laylist".
            if (text.substr(from, it->position() - from).find("laylist") == std::string::npos)
                continue;
            kind = NameUse::Playlist;
        } else if (fn.find("Group") != std::string::npos) {
            kind = NameUse::Group;
        }
        out.push_back({kind, (*it)[2], line});
    }
    return out;
}

TEST(SoundBank, TheScannerFindsEveryKindOfAudioCall) {
    const std::string code = R"(
        audio.playCue("hide");
        audio.playCueAttached( "vorhask_angry", eyes, 1.0f);
        if (!audio.isCuePlaying("chase")) {}
        audio.fadeGroup("respiracion", 0.0f, 0.15f);
        audio.playlistController().start("Game");
        animator.start("Run");
        audio.playCue(name); // not a literal: cannot be checked here
        audio.playCue("playerstep_" + surface); // a built name
    )";
    // Five of the eight calls count: the animator's start, the variable and the built name drop
    // out.
    const auto uses = audioNamesIn(code);
    ASSERT_EQ(uses.size(), 5u);
    EXPECT_EQ(uses[0].name, "hide");
    EXPECT_EQ(uses[0].line, 2);
    EXPECT_EQ(uses[1].name, "vorhask_angry");
    EXPECT_EQ(uses[2].name, "chase");
    EXPECT_EQ(uses[3].kind, NameUse::Group);
    EXPECT_EQ(uses[4].kind, NameUse::Playlist);
    EXPECT_EQ(uses[4].name, "Game");
}

class GameBank : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here keeps the test body from running on an empty library.
        ASSERT_TRUE(cues.loadFile(VORHASK_CUES_FILE, error)) << error;
    }
    engine::CueLibrary cues;
};

TEST_F(GameBank, EveryNameTheCodePlaysIsDefined) {
    // Drops the file name and two folders, so the cue file has to lie exactly two folders below
    // the root.
    const fs::path root = fs::path(VORHASK_CUES_FILE).parent_path().parent_path().parent_path();
    int scanned = 0;
    std::vector<std::string> undefined;
    for (const char* folder : {"src", "engine"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (const NameUse& use : audioNamesIn(text.str())) {
                ++scanned;
                // Each kind has its own lookup, so a group's name passed to playCue is not
                // accepted just because the group exists.
                const bool ok = use.kind == NameUse::Cue ? cues.find(use.name) != nullptr
                                : use.kind == NameUse::Group
                                    ? cues.hasGroup(use.name)
                                    : cues.findPlaylist(use.name) != nullptr;
                if (!ok)
                    undefined.push_back(fs::relative(entry.path(), root).string() + ":" +
                                        std::to_string(use.line) + ": '" + use.name + "'");
            }
        }
    }
    // With no folder found or a pattern that matches nothing, the list of undefined names would be
    // empty and the test would pass without having checked anything.
    EXPECT_GT(scanned, 0) << "the scan found no audio call at all under " << root;
    for (const std::string& u : undefined)
        ADD_FAILURE() << u << " has no definition in cues.json";
}

// Names the game builds at run time, which no scan of literals can see.
TEST_F(GameBank, TheCueFamiliesBuiltFromWordsAreComplete) {
    // Five surfaces with two names each, the crawl step and eight materials make 19 names. The
    // surface comes last in playerstep_wood but first in wood_footstep.
    std::vector<std::string> names;
    for (const char* surface : {"wood", "water", "stairs", "brick", "grass"}) {
        names.push_back(std::string("playerstep_") + surface);
        names.push_back(std::string(surface) + "_footstep");
    }
    names.push_back("playerstep_crawl");
    for (const char* material :
         {"solido", "vidrio", "can", "leather", "wood", "paper", "ceramic", "water"})
        names.push_back(std::string("item_fall_") + material);
    for (const std::string& n : names)
        EXPECT_NE(cues.find(n), nullptr) << n;
}

TEST_F(GameBank, AHeadlessGameManagerPlaysTheRealClipsForTheirLength) {
    auto audio = engine::AudioManager::createForGame(true, 1);
    EXPECT_STREQ(audio->backend().name(), "null");
    engine::AudioVoice v = audio->playCue("new_hour");
    ASSERT_TRUE(v);
    engine::PcmClip bell;
    std::string error;
    ASSERT_TRUE(engine::readWav(std::string(VORHASK_SOUNDBANK_DIR) + "/" +
                                    cues.find("new_hour")->files[0] + ".wav",
                                bell, error))
        << error;
    // Stops 0.05 s before the clip's end, then goes 0.05 s past it, so the voice must last as long
    // as the WAV file itself.
    audio->advance(static_cast<float>(bell.seconds()) - 0.05f);
    EXPECT_TRUE(audio->isPlaying(v));
    audio->advance(0.1f);
    EXPECT_FALSE(audio->isPlaying(v));
}

TEST_F(GameBank, TheMusicPlaylistsAndTheAmbienceGroupsExist) {
    for (const char* playlist : {"Menu", "Game"}) {
        const engine::PlaylistDefinition* p = cues.findPlaylist(playlist);
        // Fatal, because the pointer is followed on the next line.
        ASSERT_NE(p, nullptr) << playlist;
        for (const std::string& track : p->tracks)
            EXPECT_EQ(cues.find(track)->bus, engine::AudioBus::Music) << track;
    }
    for (const char* area :
         {"ambience_outside", "ambience_house", "ambience_cellar", "ambience_barn"}) {
        // Fatal as well: the next two checks read the first cue of the group.
        ASSERT_FALSE(cues.cuesOfGroup(area).empty()) << area;
        EXPECT_TRUE(cues.cuesOfGroup(area)[0]->loop) << area;
        EXPECT_EQ(cues.cuesOfGroup(area)[0]->bus, engine::AudioBus::Ambient3D) << area;
    }
}

TEST_F(GameBank, EveryClipIsGeneratedSmallAndSeamless) {
    std::map<std::string, bool> files; // file -> played as a loop
    for (const auto& [name, cue] : cues.cues())
        for (const std::string& f : cue.files)
            files[f] = files[f] || cue.loop;
    double seconds = 0.0;
    for (const auto& [file, loop] : files) {
        engine::PcmClip clip;
        std::string error;
        const std::string path = std::string(VORHASK_SOUNDBANK_DIR) + "/" + file + ".wav";
        ASSERT_TRUE(engine::readWav(path, clip, error)) << error << " (is the bank built?)";
        EXPECT_EQ(clip.sampleRate, 22050) << file;
        // Fatal, because the code below takes the first and last sample and needs at least one
        // step between samples.
        ASSERT_GT(clip.samples.size(), 1000u) << file;
        EXPECT_LT(clip.seconds(), 16.0) << file;
        seconds += clip.seconds();
        int peak = 0;
        for (std::int16_t s : clip.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << file << " is nearly silent";
        const int first = clip.samples.front(), last = clip.samples.back();
        if (loop) {
            // The jump from the end back to the start must be like any step inside the clip.
            std::vector<int> steps;
            for (std::size_t i = 1; i < clip.samples.size(); ++i)
                steps.push_back(std::abs(clip.samples[i] - clip.samples[i - 1]));
            // Puts the 99th percentile of the steps in its sorted place without sorting the rest.
            // With 22050 steps that is index 21829, so the few largest jumps in a clip cannot
            // widen the limit below.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const int usual = steps[steps.size() * 99 / 100];
            // With a usual step of 150 the seam may jump by 500. The fixed 200 leaves some room
            // for quiet clips, whose usual step is close to 0.
            EXPECT_LE(std::abs(last - first), 2 * usual + 200) << file << " clicks where it loops";
        } else
            EXPECT_LT(std::abs(last), 400) << file << " ends on a click";
    }
    EXPECT_LT(seconds, 600.0) << "the bank has grown past ten minutes of sound";
}

} // namespace
