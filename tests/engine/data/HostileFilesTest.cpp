// Hostile data files: every loader turns a number out of range, nesting too deep or a file that
// is not a plain file into a located error; prefab references stay inside their folder; a file
// cannot ask for an unbounded number of objects.
#include "DataFixtures.h"

#include "engine/anim/AnimationClip.h"
#include "engine/audio/CueLibrary.h"
#include "engine/core/Layers.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/Localization.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

using engine::Json;

// Holds what the cases share: an engine that knows the fixture components, a log capture and a
// scratch folder for the files. The loader functions below take it as a parameter so that they all
// fit the Loader signature.
class HostileFilesTest : public ::testing::Test {
protected:
    HostileFilesTest() { fixtures::registerTypes(engine); }
    ~HostileFilesTest() override {
        // The prefab folder, the prefab cache and the layers are static and outlive the fixture.
        // Without the reset a later test could find prefabs from a scratch folder that has been
        // deleted.
        engine::Prefabs::setDirectory({});
        engine::Prefabs::clearCache();
        engine::Layers::resetToDefaults();
    }

    engine::Engine engine{1};
    engine::LogCapture log{true};
    fixtures::ScratchFolder dir;
};

// A loader run on a file: the error it reports (empty when it took the file).
using Loader = std::function<std::string(HostileFilesTest&, const std::filesystem::path&)>;

// Loads into a throwaway scene, so objects created before an error never reach the engine's active
// scene.
std::string loadScene(HostileFilesTest&, const std::filesystem::path& file) {
    engine::Scene scene("S", -1);
    std::string error;
    return engine::SceneFile::load(file, scene, &error) ? "" : error;
}

std::string loadSceneList(HostileFilesTest&, const std::filesystem::path& file) {
    // This loader reports only through the log, so the message is the last line of a capture that
    // covers just this call. If it refuses without logging, "failed" is returned, since an empty
    // string would read as success. The clip and language loaders below work the same way.
    engine::LogCapture log(true);
    // Engine::get() needs a live engine, which the fixture's `engine` member provides.
    if (engine::SceneFile::registerSceneList(file, engine::Engine::get().scenes())) return "";
    return log.lines().empty() ? "failed" : log.lines().back().text;
}

std::string loadProjectSettings(HostileFilesTest&, const std::filesystem::path& file) {
    std::string error;
    return engine::ProjectSettings::load(file, &error) ? "" : error;
}

std::string loadCues(HostileFilesTest&, const std::filesystem::path& file) {
    engine::CueLibrary cues;
    std::string error;
    return cues.loadFile(file.string(), error) ? "" : error;
}

std::string loadClip(HostileFilesTest&, const std::filesystem::path& file) {
    engine::LogCapture log(true);
    if (engine::loadAnimationClip(file.string())) return "";
    return log.lines().empty() ? "failed" : log.lines().back().text;
}

std::string loadLanguage(HostileFilesTest&, const std::filesystem::path& file) {
    engine::LogCapture log(true);
    engine::Languages languages;
    if (languages.loadFile(file)) return "";
    return log.lines().empty() ? "failed" : log.lines().back().text;
}

std::string nested(std::size_t depth) {
    // A depth of 3 gives `[[[]]]`: valid JSON, so only its depth can be the reason to refuse it.
    return std::string(depth, '[') + std::string(depth, ']');
}

// Objects each the only child of the one before: built recursively, they overflowed the stack.
std::string nestedChildren(std::size_t depth) {
    // With a depth of 2 the result is `{"objects": [{"name": "a", "children": [{"name": "a",
    // "children": []}]}]}`. Each turn of the first loop opens one object and its child list, and
    // each turn of the second closes one pair.
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < depth; ++i)
        text += R"({"name": "a", "children": [)";
    for (std::size_t i = 0; i < depth; ++i)
        text += "]}";
    return text + "]}";
}

TEST_F(HostileFilesTest, EveryLoaderGivesALocatedErrorForTextTheJsonLibraryRefuses) {
    // Every loader meets every text, which makes twelve runs.
    const std::pair<const char*, Loader> loaders[] = {
        {"scene", loadScene},
        {"scene list", loadSceneList},
        {"project", loadProjectSettings},
        {"cues", loadCues},
        {"clip", loadClip},
        {"language", loadLanguage},
    };
    // The first text has empty `objects`, `scenes` and `cues`, so that several loaders find the
    // key they look for and the number in `x` is what remains to object to.
    const std::pair<const char*, std::string> texts[] = {
        // The parser throws out_of_range, not parse_error, for a number beyond a double.
        {"too large", R"({"objects": [], "scenes": [], "cues": {}, "x": 1e400})"},
        {"too deep", nestedChildren(100'000)},
    };
    int n = 0;
    for (const auto& [loaderName, loader] : loaders)
        for (const auto& [what, text] : texts) {
            SCOPED_TRACE(std::string(loaderName) + ": " + what);
            // Each run gets its own file, f0.json to f11.json, so the name looked for in the error
            // can only come from this run.
            const auto file = dir.write("f" + std::to_string(n++) + ".json", text);
            const std::string error = loader(*this, file);
            EXPECT_NE(error, "");
            EXPECT_NE(error.find(file.filename().string()), std::string::npos) << error;
        }
    // The record reader of stored settings refuses the same text and keeps the record.
    fixtures::Slot slot;
    // A marker value. The text has `count` 1 ahead of the deep part, so a reader that stored
    // fields as it went would leave 1 here instead of 3.
    slot.count = 3;
    EXPECT_FALSE(engine::JsonUtility::fromJsonOverwrite(
        "{\"count\": 1, \"label\": " + nested(100'000) + "}", slot));
    EXPECT_EQ(slot.count, 3);
}

TEST_F(HostileFilesTest, FilesThatAreNotPlainFilesAreRefusedAtOnce) {
    // Opening a pipe for reading blocks until a writer appears, and none ever does here. The
    // loader therefore has to look at the kind of file before opening it, or the test hangs.
    const auto fifo = dir.path() / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto zero = dir.path() / "zero.json";
    // Reading /dev/zero never reaches an end. Going through a link also shows that the check looks
    // at the target and not at the link.
    std::filesystem::create_symlink("/dev/zero", zero);
    for (const auto& file : {fifo, zero}) {
        SCOPED_TRACE(file.string());
        EXPECT_NE(loadScene(*this, file).find("not a regular file"), std::string::npos);
        EXPECT_NE(loadProjectSettings(*this, file).find("not a regular file"), std::string::npos);
        EXPECT_NE(loadCues(*this, file).find("not a regular file"), std::string::npos);
    }
}

TEST_F(HostileFilesTest, NumbersAFloatCannotHoldAreRefusedWhereTheyAreRead) {
    struct Case {
        std::string error;
        const char* expected;
    };
    // 1e39 fits a double but lies above the largest float, about 3.4e38. The parser therefore
    // accepts it, and the refusal has to come where the value is turned into a float, which is
    // also where its path is known.
    const std::string scene = dir.write("s.json", R"({"objects": [{"name": "A",
        "components": [{"type": "Gadget", "fields": {"ratio": 1e39}}]}]})")
                                  .string();
    engine::CueLibrary cues;
    std::string cueError;
    // The result is not needed, as the table below checks the text left in `cueError`. The second
    // argument is the name that the error puts in front of the path.
    cues.load(R"({"cues": {"step": {"files": ["a"], "volume": 1e300}}})", "cues.json", cueError);
    const Case cases[] = {
        {loadScene(*this, scene), "/objects/0/components/0/fields/ratio"},
        {cueError, "cues.json: /cues/step/volume: the number is outside the float range"},
        {loadClip(*this, dir.write("c.json", R"({"length": 1e300, "bones": {}})")),
         "c.json: /length: the number is outside the float range"},
    };
    for (const Case& c : cases)
        EXPECT_NE(c.error.find(c.expected), std::string::npos) << c.error;
}

TEST_F(HostileFilesTest, PrefabReferencesStayInsideThePrefabFolder) {
    const auto prefabs = dir.path() / "assets" / "prefabs";
    dir.write("assets/prefabs/Lamp.json", R"({"object": {"name": "Lamp"}})");
    // This file really exists where "../../outside" leads from the prefab folder, so the refusal
    // cannot be explained by a missing file.
    dir.write("outside.json", R"({"object": {"name": "Secret"}})");
    engine::Prefabs::setDirectory(prefabs);
    // "props/../Lamp" and "./Lamp" come down to the valid Lamp prefab once normalised, yet they
    // are refused too: the rule is about how the name is written, not where it ends up.
    for (const char* name : {"../../outside", "/etc/passwd", "props/../Lamp", "./Lamp", ""}) {
        SCOPED_TRACE(name);
        // Doubled braces are literal braces to fmt, and the single pair takes the name.
        const auto file =
            dir.write("s.json", fmt::format(R"({{"objects": [{{"prefab": "{}"}}]}})", name));
        EXPECT_NE(loadScene(*this, file)
                      .find("/objects/0/prefab: '" + std::string(name) + "' is not a prefab name"),
                  std::string::npos);
    }
    // The direct call follows the same rule as scene files and reports the refusal with a null
    // pointer.
    EXPECT_EQ(engine::Prefabs::instantiate("../../outside"), nullptr);
    // The counterpart to the loop: a plain name loads from the same folder, so the errors above
    // come from the names and not from the setup.
    EXPECT_EQ(loadScene(*this, dir.write("ok.json", R"({"objects": [{"prefab": "Lamp"}]})")), "");
}

TEST_F(HostileFilesTest, NestedPrefabsCannotMultiplyObjectsWithoutBound) {
    // Each level holds ten of the level below: over 10^5 objects asked for by six small files.
    for (int level = 1; level <= 5; ++level) {
        // Ten references to the level below, with a comma before each but the first, and ids c0 to
        // c9 so that siblings stay distinct.
        std::string children;
        for (int i = 0; i < 10; ++i)
            children +=
                fmt::format(R"({}{{"prefab": "L{}", "id": "c{}"}})", i ? "," : "", level - 1, i);
        dir.write(
            fmt::format("prefabs/L{}.json", level),
            fmt::format(R"({{"object": {{"name": "L{}", "children": [{}]}}}})", level, children));
    }
    dir.write("prefabs/L0.json", R"({"object": {"name": "Leaf"}})");
    engine::Prefabs::setDirectory(dir.path() / "prefabs");
    // Fully built, L5 would be 1 + 10 + 100 + 1,000 + 10,000 + 100,000 = 111,111 objects. It is
    // only six prefabs deep, so the object limit has to stop it and not the nesting limit.
    const auto many = dir.write("many.json", R"({"objects": [{"prefab": "L5"}]})");
    EXPECT_NE(loadScene(*this, many).find("more than 20000 objects in one load"),
              std::string::npos);

    // A chain of distinct prefabs, each holding the next, deeper than the nesting limit.
    for (int i = 0; i < 20; ++i)
        dir.write(
            fmt::format("prefabs/Chain{}.json", i),
            fmt::format(R"({{"object": {{"name": "C", "children": [{{"prefab": "Chain{}"}}]}}}})",
                        i + 1));
    // Ends the chain, so Chain0 to Chain20 are 21 different prefabs with no cycle among them. At
    // one object each they stay far below the object limit, which leaves the depth of 16 as the
    // limit they run into.
    dir.write("prefabs/Chain20.json", R"({"object": {"name": "End"}})");
    const auto chain = dir.write("chain.json", R"({"objects": [{"prefab": "Chain0"}]})");
    EXPECT_NE(loadScene(*this, chain).find("prefabs nest deeper than 16 levels"),
              std::string::npos);
}

} // namespace
