// The assets folder: a relative --assets folder works like an absolute one, for files found
// from other files (a controller's clips) too.
#include "DataFixtures.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/data/Assets.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Runs in `dir` while it lives.
class WorkingFolder {
public:
    // The old folder is saved in the initializer list, before the body changes it. The working
    // folder belongs to the whole process, so nested objects must end in reverse order to restore
    // the right one.
    explicit WorkingFolder(const std::filesystem::path& dir)
        : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~WorkingFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_;
};

TEST(AssetFolder, ARelativeFolderFindsAControllersClips) {
    fixtures::ScratchFolder dir;
    dir.write("game/assets/animations/lid.controller.json",
              R"({"name": "lid", "states": [{"name": "Blink", "clip": "lid_blink.json"}]})");
    dir.write("game/assets/animations/lid_blink.json", R"({"length": 1, "bones": {}})");
    engine::LogCapture log(true);
    {
        WorkingFolder inside(dir.path() / "game");
        // Must run while `inside` is alive, because "assets" only exists below `game`. Once the
        // block ends the working folder is the old one again, so a root kept as relative text
        // would no longer lead to the controller.
        engine::Assets::setDirectory("assets");
        EXPECT_TRUE(engine::Assets::directory().is_absolute());
        engine::setAnimationAssetRoot(engine::Assets::path("animations").string());
    }
    // Found wherever the working folder is now.
    auto controller = engine::loadAnimatorController("lid.controller.json");
    // Both roots are global and are reset before the assertion, since a failing ASSERT_TRUE
    // returns from the test at once and would leave them set for later tests.
    engine::Assets::setDirectory({});
    engine::setAnimationAssetRoot({});
    ASSERT_TRUE(controller) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_TRUE(controller->find("Blink"));
}

TEST(AssetFolder, ARelativeAnimationRootFindsAControllersClipsOnce) {
    fixtures::ScratchFolder dir;
    dir.write("game/assets/animations/npc/walker.controller.json",
              R"({"name": "walker", "states": [{"name": "Walk", "clip": "walker_walk.json"}]})");
    dir.write("game/assets/animations/npc/walker_walk.json", R"({"length": 1, "bones": {}})");
    engine::LogCapture log(true);
    // Declared after `dir`, so it is destroyed first and the process has left the scratch folder
    // by the time that is removed.
    WorkingFolder inside(dir.path() / "game");
    // Here the root stays relative and the working folder stays put during the load. The clip has
    // to come out as assets/animations/npc/walker_walk.json, with the root in front once and not
    // twice.
    engine::setAnimationAssetRoot("assets/animations");
    auto controller = engine::loadAnimatorController("npc/walker.controller.json");
    engine::setAnimationAssetRoot({});
    ASSERT_TRUE(controller) << (log.lines().empty() ? "" : log.lines().back().text);
    EXPECT_TRUE(controller->find("Walk"));
}

} // namespace
