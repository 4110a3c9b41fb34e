// Killing the game while it saves: a child process saves settings and hint data without pause
// and is killed with SIGKILL at a random moment, 200 times; every time the stored file must be
// whole and hold the last or an earlier complete save, never a mix or less than before.
#include "DataFixtures.h"

#include "engine/data/Prefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using engine::Json;
using engine::Prefs;

// The child: counts on from what is stored, saving the hint data then the count, for ever.
[[noreturn]] void saveForever(const std::filesystem::path& file) {
    Prefs p(file);
    int n = p.getInt("saves");
    for (;;) {
        ++n;
        p.setString("hints_data", fmt::format(R"({{"count":{},"pad":"{}"}})", n,
                                              std::string(static_cast<std::size_t>(n % 97), 'h')));
        p.setInt("saves", n);
    }
}

TEST(PrefsKill, AKillAtAnyMomentLeavesTheOldOrTheNewFile) {
    fixtures::ScratchFolder dir;
    const auto file = dir.path() / Prefs::fileName;
    std::mt19937 random(22);
    std::uniform_int_distribution<int> waitMicroseconds(0, 6'000);
    int lastSaves = 0;
    int rounds = 0;
    for (; rounds < 200; ++rounds) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(file);
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

        if (!std::filesystem::exists(file)) {
            ASSERT_EQ(lastSaves, 0) << "round " << rounds << ": the file went missing";
            continue;
        }
        const Json stored = Json::parse(fixtures::readFile(file), nullptr, false);
        ASSERT_TRUE(stored.is_object()) << "round " << rounds << ": damaged file";
        const int saves = stored.value("saves", 0);
        const Json hints =
            Json::parse(stored.value("hints_data", std::string("{}")), nullptr, false);
        ASSERT_TRUE(hints.is_object()) << "round " << rounds << ": damaged hint data";
        const int count = hints.value("count", 0);
        // One save is one whole state: the hint data is the count's or the one after it.
        EXPECT_TRUE(count == saves || count == saves + 1) << count << " / " << saves;
        EXPECT_GE(saves, lastSaves) << "round " << rounds << ": a save was lost";
        lastSaves = saves;
    }
    EXPECT_GT(lastSaves, 0); // the kills did land during saves
    // No temporary file is left once a run holds the folder again.
    Prefs after(file);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

} // namespace
