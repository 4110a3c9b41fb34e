// The settings store: typed values, persistence, crash safety and recovery from a corrupt file.
#include "DataFixtures.h"

#include "engine/data/Prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sys/stat.h>

namespace {

using engine::Json;
using engine::Prefs;

TEST(Prefs, ValuesAreTypedAndDefaultsCoverMissingOrOtherTypes) {
    Prefs p;
    EXPECT_FALSE(p.hasKey("quality"));
    EXPECT_EQ(p.getInt("quality", 2), 2);
    p.setInt("quality", 1);
    p.setFloat("sensibility", 0.5f);
    p.setString("lang", "Spanish");
    EXPECT_EQ(p.getInt("quality", 2), 1);
    EXPECT_EQ(p.getFloat("sensibility"), 0.5f);
    EXPECT_EQ(p.getString("lang"), "Spanish");
    // Read as another type: the default, as if missing.
    EXPECT_EQ(p.getFloat("quality", -1.0f), -1.0f);
    EXPECT_EQ(p.getInt("lang", 7), 7);
    EXPECT_EQ(p.getString("sensibility", "none"), "none");
    p.setString("quality", "high"); // a key can change type
    EXPECT_EQ(p.getInt("quality", 9), 9);
    p.deleteKey("quality");
    EXPECT_FALSE(p.hasKey("quality"));
    p.deleteAll();
    EXPECT_FALSE(p.hasKey("lang"));
}

TEST(Prefs, ValuesTheTypesCannotHoldAreNeitherStoredNorReadWrapped) {
    fixtures::ScratchFolder dir;
    const auto file = dir.write(
        Prefs::fileName,
        R"({"quality": 18446744073709551615, "low": -2147483649, "volume": 1e300, "ok": 7})");
    engine::LogCapture log(true);
    Prefs p(file);
    EXPECT_EQ(p.getInt("quality", 3), 3); // not -1
    EXPECT_EQ(p.getInt("low", 3), 3);
    EXPECT_EQ(p.getFloat("volume", 0.5f), 0.5f); // not infinity
    EXPECT_EQ(p.getInt("ok"), 7);
    p.setFloat("volume", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(log.contains("is not a finite number"));
    EXPECT_EQ(Prefs(file).value("volume"), Json(1e300)); // the stored value stays as it was
}

TEST(Prefs, ChangesPersistAcrossRuns) {
    fixtures::ScratchFolder dir;
    const auto file = dir.path() / Prefs::fileName;
    {
        Prefs p(file);
        p.setInt("quality", 3);
        p.setFloat("volume", 1.0f); // a float with no fraction stays a float
        p.setString("hints_data", R"({"puzzles":[]})");
        p.setInt("gone", 1);
        p.deleteKey("gone");
        p.setString("name", "caf\xe9"); // not UTF-8: stored with a replacement character
    }
    Prefs again(file);
    EXPECT_EQ(again.getInt("quality"), 3);
    EXPECT_EQ(again.getFloat("volume", 0.0f), 1.0f);
    EXPECT_EQ(again.getString("hints_data"), R"({"puzzles":[]})");
    EXPECT_FALSE(again.hasKey("gone"));
    EXPECT_EQ(again.getString("name"), "caf\xef\xbf\xbd");
}

// The temporary files writes of `file` have left in its folder.
std::vector<std::filesystem::path> temporaries(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
        if (e.path().filename().string().rfind(engine::atomicTemporaryPrefix(file), 0) == 0)
            out.push_back(e.path());
    return out;
}

TEST(Prefs, ACrashBeforeTheRenameKeepsThePreviousState) {
    fixtures::ScratchFolder dir;
    const auto file = dir.path() / Prefs::fileName;
    engine::LogCapture log(true);
    {
        Prefs p(file);
        p.setInt("quality", 1);
        // The process "dies" after writing the temporary file, before it replaces the old one.
        p.setWriteHook([](engine::AtomicWriteStep s) {
            return s != engine::AtomicWriteStep::TemporaryWritten;
        });
        p.setInt("quality", 2);
        p.setString("lang", "Spanish");
        EXPECT_EQ(temporaries(file).size(), 2u); // each write has a file of its own
    }
    Prefs after(file);
    EXPECT_EQ(after.getInt("quality"), 1);
    EXPECT_FALSE(after.hasKey("lang"));
    // The next run, holding the folder, clears what the killed writes left.
    EXPECT_TRUE(temporaries(file).empty());
    after.setInt("quality", 4);
    EXPECT_EQ(Prefs(file).getInt("quality"), 4);
}

TEST(Prefs, ALinkPlantedInTheFolderNeverRedirectsASave) {
    fixtures::ScratchFolder dir;
    const auto victim = dir.write("victim.txt", "precious");
    const auto file = dir.path() / Prefs::fileName;
    // Links at the names a save might use for its temporary file, and at the file itself.
    std::filesystem::create_symlink(victim, dir.path() / "prefs.json.tmp");
    std::filesystem::create_symlink(victim, dir.path() / "prefs.json.tmp-000000");
    engine::LogCapture log(true);
    {
        Prefs p(file);
        p.setInt("quality", 3);
    }
    EXPECT_EQ(fixtures::readFile(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "prefs.json.tmp-000000"));
    EXPECT_EQ(Prefs(file).getInt("quality"), 3);
    // A link at the settings file's own name is replaced by the file, not written through.
    std::filesystem::remove(file);
    std::filesystem::create_symlink(victim, file);
    {
        Prefs p(file);
        p.setInt("quality", 4);
    }
    EXPECT_EQ(fixtures::readFile(victim), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
}

TEST(Prefs, ASecondInstanceOnTheFolderRunsReadOnly) {
    fixtures::ScratchFolder dir;
    const auto file = dir.path() / Prefs::fileName;
    engine::LogCapture log(true);
    Prefs first(file);
    first.setInt("quality", 1);
    {
        Prefs second(file);
        EXPECT_TRUE(second.readOnly());
        EXPECT_TRUE(log.contains("runs read-only for settings"));
        EXPECT_EQ(second.getInt("quality"), 1); // it reads what is stored
        second.setInt("quality", 2);            // and keeps its changes in memory
        EXPECT_EQ(second.getInt("quality"), 2);
        EXPECT_FALSE(second.save());
    }
    EXPECT_FALSE(first.readOnly());
    EXPECT_EQ(fixtures::readFile(file).find("2"), std::string::npos);
    first.setInt("quality", 3);
    {
        Prefs third(file); // the first still holds the folder
        EXPECT_TRUE(third.readOnly());
        EXPECT_EQ(third.getInt("quality"), 3);
    }
}

TEST(Prefs, FilesThatAreNotPlainSettingsAreSetAsideAtOnce) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"a pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "not a regular file"},
        {"a link to /dev/zero",
         [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"too large",
         [](const auto& f) {
             std::ofstream(f) << "{\"a\": \"" << std::string(Prefs::kMaxPrefsBytes, 'x') << "\"}";
         },
         "more than the limit"},
        // Loads fine, but the first save would overflow the stack printing it.
        {"nested 70000 deep",
         [](const auto& f) {
             std::ofstream(f) << "{\"a\": " << std::string(70'000, '[') << std::string(70'000, ']')
                              << "}";
         },
         "nested deeper than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::ScratchFolder dir;
        const auto file = dir.path() / Prefs::fileName;
        c.make(file);
        engine::LogCapture log(true);
        Prefs p(file);
        EXPECT_TRUE(log.contains(c.why));
        ASSERT_FALSE(p.movedAside().empty());
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
        p.setInt("quality", 1); // the next change writes a good file
        EXPECT_EQ(Prefs(file).getInt("quality"), 1);
    }
}

TEST(Prefs, ACorruptFileIsMovedAsideAndTheGameStartsFromDefaults) {
    const char* const corrupt[] = {"{\"quality\": 2,", "[1, 2, 3]", "\x01\x02garbage"};
    for (const char* text : corrupt) {
        SCOPED_TRACE(text);
        fixtures::ScratchFolder dir;
        const auto file = dir.write(Prefs::fileName, text);
        engine::LogCapture log(true);
        Prefs p(file);
        EXPECT_FALSE(p.hasKey("quality"));
        ASSERT_FALSE(p.movedAside().empty());
        EXPECT_EQ(fixtures::readFile(p.movedAside()), text); // nothing of it is lost
        EXPECT_NE(p.movedAside().filename().string().find("prefs.json.corrupt-"),
                  std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(log.contains(p.movedAside().string()));
        p.setInt("quality", 1);
        EXPECT_EQ(Prefs(file).getInt("quality"), 1);
    }
}

} // namespace
