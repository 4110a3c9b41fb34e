// The local analytics sink: one JSON line per event, a bounded file, the opt-out and the last
// events for the console.
#include "engine/services/AnalyticsFile.h"
#include "engine/data/FieldJson.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own process, lets a sink write events there, and reads
// the files back from disk to compare them with what the sink remembers in recent(). The folder is
// cleared before and after each test, so file counts and line counts start from zero.
class AnalyticsFileTest : public ::testing::Test {
protected:
    AnalyticsFileTest()
        : folder_(fs::temp_directory_path() / ("analytics_" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~AnalyticsFileTest() override { fs::remove_all(folder_); }
    std::vector<std::string> lines(const char* name) const {
        std::ifstream in(folder_ / name);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    fs::path folder_;
};

TEST_F(AnalyticsFileTest, EachEventIsOneLineOfJsonWithItsParameters) {
    engine::AnalyticsFile sink(folder_);
    sink.logEvent("ProgressLocks", {{"mode", "Facil"}, {"lock_name", "llave_roja"}});
    // The quote, line break, backslash, tab and control byte must all be escaped. A raw line break
    // would split this event over two lines and make the count below 3 instead of 2.
    sink.logEvent("Odd \"name\"\n", {{"k", "a\\b\tc\x01"}});
    const std::vector<std::string> written = lines(engine::AnalyticsFile::fileName);
    ASSERT_EQ(written.size(), 2u);
    const engine::Json first = engine::Json::parse(written[0]);
    EXPECT_EQ(first["event"], "ProgressLocks");
    EXPECT_EQ(first["params"]["mode"], "Facil");
    EXPECT_EQ(first["params"]["lock_name"], "llave_roja");
    EXPECT_TRUE(first["t"].get<std::string>().ends_with("Z"));
    const engine::Json second = engine::Json::parse(written[1]);
    EXPECT_EQ(second["event"], "Odd \"name\"\n");
    EXPECT_EQ(second["params"]["k"], "a\\b\tc\x01");
    ASSERT_EQ(sink.recent(1).size(), 1u);
    // recent(1) gives the newest event, as the same text that went to the file; asking for 10 when
    // only 2 exist gives 2.
    EXPECT_EQ(sink.recent(1).front(), written[1]);
    EXPECT_EQ(sink.recent(10).size(), 2u);
}

TEST_F(AnalyticsFileTest, TheFilesStayBoundedAndTheNewestEventsAreKept) {
    constexpr std::size_t kMax = 2000;
    engine::AnalyticsFile sink(folder_, kMax);
    // Even the event name and parameter alone take over 30 bytes a line, so 500 events exceed
    // 15000 bytes, far more than two files of 2000 can hold. Older events must be dropped.
    for (int i = 0; i < 500; ++i)
        sink.logEvent("DayOver", {{"n", std::to_string(i)}});
    // The limit holds for each file by itself, so the pair may take up to 4000 bytes.
    for (const char* name : {engine::AnalyticsFile::fileName, engine::AnalyticsFile::olderFileName})
        EXPECT_LE(fs::file_size(folder_ / name), kMax) << name;
    EXPECT_EQ(fs::directory_iterator(folder_) == fs::directory_iterator(), false);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder_))
        ++files;
    EXPECT_EQ(files, 2);
    const std::vector<std::string> newest = lines(engine::AnalyticsFile::fileName);
    ASSERT_FALSE(newest.empty());
    // The last event logged, number 499, must end the current file, not the older one.
    EXPECT_EQ(engine::Json::parse(newest.back())["params"]["n"], "499");
    // Memory is bounded too: 1000 are asked for and 500 were logged, yet kRecentLines come back.
    EXPECT_EQ(sink.recent(1000).size(), engine::AnalyticsFile::kRecentLines);
}

TEST_F(AnalyticsFileTest, SwitchedOffNothingIsRecorded) {
    engine::AnalyticsFile sink(folder_);
    sink.setEnabled(false);
    sink.logEvent("StartGame", {{"mode", "Normal"}});
    // While off, the sink does not even create its file.
    EXPECT_FALSE(fs::exists(folder_ / engine::AnalyticsFile::fileName));
    EXPECT_TRUE(sink.recent(10).empty());
    sink.setEnabled(true);
    sink.logEvent("StartGame", {{"mode", "Normal"}});
    // One line, not two: the event logged while off is dropped, not held back until the sink is on
    // again.
    EXPECT_EQ(lines(engine::AnalyticsFile::fileName).size(), 1u);
}

} // namespace
