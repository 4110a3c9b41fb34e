// The settings store: typed values, persistence, crash safety and recovery from a corrupt file.
#include "DataFixtures.h"

#include "engine/data/Prefs.h"

#include <gtest/gtest.h>

namespace {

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
    }
    EXPECT_TRUE(std::filesystem::exists(engine::atomicTemporaryPath(file)));
    Prefs after(file);
    EXPECT_EQ(after.getInt("quality"), 1);
    EXPECT_FALSE(after.hasKey("lang"));
    // A half-written temporary file left by a crash does not disturb the next write.
    dir.write(engine::atomicTemporaryPath(file).filename().string(), "{\"qual");
    after.setInt("quality", 4);
    EXPECT_EQ(Prefs(file).getInt("quality"), 4);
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
