// The stored hints survive the program being killed at any moment: a child process saves
// "hints_data" and another setting over and over, and is killed at a random moment, 200 times.
// After each kill the settings file reads back whole, holding one of the texts that were saved
// (the one before the interrupted save, or the new one), never a damaged or lost one.
#include "engine/data/Prefs.h"
#include "hints/HintsData.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::PUZZLE_TYPE;

// The texts of the hint state after 0, 1, 2, ... unlocks, in the order a player makes them.
std::vector<std::string> hintTexts() {
    game::HintsData d;
    const auto& puzzles = enumInfo(static_cast<PUZZLE_TYPE*>(nullptr)).values;
    for (const auto& [value, name] : puzzles)
        d.UpdatePuzzle(game::PuzzleInfo{static_cast<PUZZLE_TYPE>(value), name, name, {}, false});
    for (int loc = 1; loc < 19; ++loc)
        d.UpdateItem(game::PUZZLE_ITEM::MARTILLO, static_cast<game::ITEM_LOCATION>(loc), false);
    std::vector<std::string> texts{d.ToJSON()};
    for (const auto& [value, name] : puzzles) {
        d.UnlockPuzzle(static_cast<PUZZLE_TYPE>(value));
        texts.push_back(d.ToJSON());
    }
    return texts;
}

[[noreturn]] void saveForever(const fs::path& file, const std::vector<std::string>& texts) {
    engine::Prefs store(file);
    // Each run goes on from the step the last one stored.
    const std::size_t count = texts.size();
    for (std::size_t i = static_cast<std::size_t>(store.getInt("quality", -1) + 1);; ++i) {
        store.setString("hints_data", texts[i % count]);
        store.setInt("quality", static_cast<int>(i % count));
    }
}

TEST(HintsKill, AKillDuringASaveLeavesTheOldTextOrTheNewOne) {
    const fs::path folder =
        fs::temp_directory_path() / ("hints_kill_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / engine::Prefs::fileName;
    const std::vector<std::string> texts = hintTexts();
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> micros(200, 12000);
    bool everSaved = false;
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(file, texts);
        std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::Prefs reread(file);
        ASSERT_TRUE(reread.movedAside().empty()) << "kill " << kill << ": the file was damaged";
        if (!reread.hasKey("hints_data")) {
            ASSERT_FALSE(everSaved) << "kill " << kill << ": a saved text was lost";
            continue;
        }
        everSaved = true;
        const std::string stored = reread.getString("hints_data");
        const auto at = std::find(texts.begin(), texts.end(), stored);
        ASSERT_NE(at, texts.end()) << "kill " << kill << ": a text that was never saved";
        // The setting is written right after its text: the same step, or the one before.
        const int index = static_cast<int>(at - texts.begin());
        const int quality = reread.getInt("quality", -1);
        const int count = static_cast<int>(texts.size());
        ASSERT_TRUE(quality == index || quality == (index + count - 1) % count || quality == -1)
            << "kill " << kill << ": text " << index << " with setting " << quality;
    }
    EXPECT_TRUE(everSaved);
    fs::remove_all(folder);
}

} // namespace
