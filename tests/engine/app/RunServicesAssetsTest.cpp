// A run takes everything from the assets folder it is given, the sound cues included: an
// installed game has no source tree to fall back on.
#include "engine/data/DataFixtures.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioManager.h"
#include "engine/data/Assets.h"

#include <gtest/gtest.h>

namespace {

TEST(RunServicesAssets, TheCuesComeFromTheGivenAssetsFolder) {
    fixtures::ScratchFolder dir;
    dir.write("assets/audio/cues.json",
              R"({"cues": {"only_here": {"files": ["steps/wood_1"], "bus": "2D"}}})");
    engine::LogCapture log(true);
    engine::Engine engine{1};
    engine::RunOptions options;
    options.headless = true;
    options.assetsDir = (dir.path() / "assets").string();
    options.dataDir = (dir.path() / "data").string();
    {
        engine::RunServices services(engine, options);
        ASSERT_NE(engine::AudioManager::current(), nullptr);
        EXPECT_NE(engine::AudioManager::current()->cues().find("only_here"), nullptr);
    }
    engine::Assets::setDirectory({});
}

} // namespace
