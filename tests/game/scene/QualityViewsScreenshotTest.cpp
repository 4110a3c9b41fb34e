// The same view of the farm at each quality level, saved under the test folder as
// quality_views/<level>.png to be looked at: every level shows the same night (no level drops
// the lamps or turns the picture black), the lowest in blocky pixels of half the window's
// resolution; and the rooms keep what is behind walls and shut doors out of the picture.
#include "GameScenePictures.h"

#include "engine/render/Png.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiComponents.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>

namespace {

using engine::Bitmap;

class QualityViews : public game_test::GameScenePictures {
protected:
    void SetUp() override {
        GameScenePictures::SetUp();
        if (HasFatalFailure()) return;
        player = game::Jugador::find();
        look = game::SimpleCamController::instance.get();
        ASSERT_TRUE(player && look);
        engine.scenes().findById("ui_canvas")->getComponent<engine::Canvas>()->setEnabled(false);
    }
    void TearDown() override {
        engine::QualitySettings::setLevel(0);
        GameScenePictures::TearDown();
    }
    void stand(glm::vec3 feet, glm::vec3 target) {
        player->transform().setPosition(feet + glm::vec3(0, 0.93f, 0));
        engine.runFor(0.2, 1.0 / 60.0);
        const glm::vec3 d = target - look->transform().position();
        look->desiredX = glm::degrees(std::atan2(d.x, d.z));
        look->desiredY = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2{d.x, d.z})));
        engine.runFor(1.0, 1.0 / 60.0);
    }
    static float meanBrightness(const Bitmap& b) {
        double sum = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x)
                sum += brightness(b.pixel(x, y));
        return static_cast<float>(sum / (b.width * b.height));
    }
    // The share of 2x2 squares whose four pixels are the same colour.
    static float blockiness(const Bitmap& b) {
        int same = 0, squares = 0;
        for (int y = 0; y + 1 < b.height; y += 2)
            for (int x = 0; x + 1 < b.width; x += 2) {
                const engine::Color c = b.pixel(x, y);
                same +=
                    c == b.pixel(x + 1, y) && c == b.pixel(x, y + 1) && c == b.pixel(x + 1, y + 1);
                ++squares;
            }
        return static_cast<float>(same) / static_cast<float>(squares);
    }

    game::Jugador* player = nullptr;
    game::SimpleCamController* look = nullptr;
};

TEST_F(QualityViews, EveryLevelShowsTheSameNightTheLowestInBlockyPixels) {
    std::filesystem::create_directories("quality_views");
    stand({0, 0, -6}, {0, 1.2f, 4}); // the house's front from the start
    float mean[3] = {};
    float blocky[3] = {};
    for (int level = 0; level < 3; ++level) {
        engine::QualitySettings::setLevel(level);
        engine.runFrame(1.0 / 60.0);
        const Bitmap picture = frame();
        engine::savePng(picture,
                        "quality_views/" + engine::QualitySettings::current().name + ".png", false);
        mean[level] = meanBrightness(picture);
        blocky[level] = blockiness(picture);
        EXPECT_GT(mean[level], 0.025f) << "level " << level << " is black";
        EXPECT_LT(mean[level], 0.35f) << "level " << level << " is not night";
    }
    // Per-vertex light and no shadows change the picture, not its night: the lower levels
    // stay within a third of the highest's brightness.
    for (int level = 0; level < 2; ++level)
        EXPECT_NEAR(mean[level], mean[2], mean[2] / 3.0f) << "level " << level;
    EXPECT_GT(blocky[0], 0.9f) << "the lowest level is scaled up in blocks of 2x2 pixels";
    EXPECT_LT(blocky[2], blocky[0] - 0.05f)
        << "the highest level is drawn at the window's resolution";
}

TEST_F(QualityViews, RoomsKeepWhatIsBehindWallsAndShutDoorsOutOfThePicture) {
    // From the yard, looking at the house: the rooms behind its walls are not drawn, though
    // they lie in the view; from the hall, the rooms beyond its shut doors are not either.
    stand({0, 0, -6}, {0, 1.2f, 4});
    engine.runFrame(1.0 / 60.0);
    frame();
    EXPECT_GT(renderer->stats().hiddenByRooms, 0);
    stand({-2.0f, 0, 9.0f}, {1.5f, 1.2f, 9.0f});
    engine.runFrame(1.0 / 60.0);
    frame();
    EXPECT_GT(renderer->stats().hiddenByRooms, 0);
}

} // namespace
