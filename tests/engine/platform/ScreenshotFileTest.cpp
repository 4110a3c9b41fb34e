// Picture names of F12: numbering goes on after the highest picture already in the folder, so
// no earlier picture is written over; other files and odd names do not count.
#include "engine/platform/WindowApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(ScreenshotFile, NumberingContinuesAfterTheHighestPictureInTheFolder) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vorhask_shots_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    EXPECT_EQ(engine::nextScreenshotFile(folder.string()), (folder / "screenshot_1.png").string())
        << "a folder not made yet";
    std::filesystem::create_directories(folder);
    EXPECT_EQ(engine::nextScreenshotFile(folder.string() + "/"),
              (folder / "screenshot_1.png").string());
    for (const char* name :
         {"screenshot_2.png", "screenshot_12.png", "screenshot_7.png", "screenshot_99.jpg",
          "screenshot_x.png", "screenshot_.png", "prefs.json", "screenshot_40.png.tmp"})
        std::ofstream(folder / name) << "x";
    EXPECT_EQ(engine::nextScreenshotFile(folder.string()), (folder / "screenshot_13.png").string());
    std::filesystem::remove_all(folder);
}

} // namespace
