// Crash reports: a process that dies of a fatal signal leaves a report (signal, backtrace,
// version, seed) and a mark; the next start logs where the report is, once.
#include "engine/services/CrashReport.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a child that installs the handler and dies of `sig`; returns how it ended.
int crashChild(const fs::path& folder, int sig) {
    const pid_t child = ::fork();
    if (child == 0) {
        engine::CrashReport::install(folder, "9.8.7", 424242);
        ::raise(sig);
        ::_exit(0); // not reached
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(CrashReport, AFatalSignalLeavesAReportThatTheNextStartFindsOnce) {
    const fs::path folder = fs::temp_directory_path() / ("crash_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    struct Case {
        int sig;
        const char* name;
    };
    for (const Case& c : {Case{SIGABRT, "SIGABRT"}, Case{SIGSEGV, "SIGSEGV"}}) {
        // The process still dies as it would have (of the signal, or through the handler that
        // was there before, such as a sanitizer's).
        const int status = crashChild(folder, c.sig);
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;

        engine::LogCapture log(true);
        const fs::path report = engine::CrashReport::noticePrevious(folder);
        ASSERT_FALSE(report.empty()) << c.name;
        EXPECT_TRUE(log.contains(report.string()));
        const std::string text = readAll(report);
        EXPECT_NE(text.find(std::string("signal: ") + c.name), std::string::npos) << text;
        EXPECT_NE(text.find("version: 9.8.7"), std::string::npos);
        EXPECT_NE(text.find("seed: 424242"), std::string::npos);
        EXPECT_NE(text.find("backtrace:\n"), std::string::npos);
        EXPECT_GT(text.size(), text.find("backtrace:\n") + 12) << "frames follow";
        EXPECT_TRUE(engine::CrashReport::noticePrevious(folder).empty()) << "said once";
    }
    fs::remove_all(folder);
}

TEST(CrashReport, OnlyTheNewestReportsAreKept) {
    const fs::path folder =
        fs::temp_directory_path() / ("crash_keep_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "crashes");
    for (int i = 0; i < engine::CrashReport::kKeptReports + 3; ++i)
        std::ofstream(folder / "crashes" / ("crash-2026010" + std::to_string(i) + ".txt")) << i;
    EXPECT_TRUE(engine::CrashReport::noticePrevious(folder).empty()) << "no mark, no crash";
    int kept = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder / "crashes"))
        ++kept;
    EXPECT_EQ(kept, engine::CrashReport::kKeptReports);
    EXPECT_FALSE(fs::exists(folder / "crashes" / "crash-20260100.txt")) << "the oldest went";
    fs::remove_all(folder);
}

} // namespace
