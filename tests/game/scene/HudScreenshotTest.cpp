// A picture of the game scene's heads-up display at the start of play, checked by regions
// against the same view with the display switched off: the joystick lightens the lower left,
// the pause button darkens the upper right, and the pause window covers the middle once the
// pause button is clicked. Runs under Xvfb when there is no display.
// The sky behind the display is grey in these pictures (the night's is black).
#include "GameScenePictures.h"
// The GL driver's own allocations, kept until exit, are not ours.
#include "engine/render/LeakSuppressions.cpp"

#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Widgets.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"

namespace {

using engine::Bitmap;
using engine::Color;

class HudScreenshot : public game_test::GameScenePictures {
protected:
    void SetUp() override {
        GameScenePictures::SetUp();
        if (HasFatalFailure()) return;
        canvas = engine.scenes().findById("ui_canvas")->getComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // The night sky is nearly black: behind a plain grey sky the display's light and dark
        // parts can be told from the world.
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1.0f};
    }
    Bitmap withHud(bool on) {
        canvas->setEnabled(on);
        engine.runFrame(1.0 / 60.0);
        return frame();
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(HudScreenshot, ControlsSitWhereTheThumbsAreAndThePauseWindowCoversThePlay) {
    const Bitmap plain = withHud(false);
    const Bitmap hud = withHud(true);
    const glm::vec2 joystickRim{300 - 120, 300};           // the base, beside the knob
    const glm::vec2 pauseRim{1920 - 100 - 48, 1080 - 100}; // inside the circle, beside the icon
    EXPECT_GT(brightness(at(hud, joystickRim)), brightness(at(plain, joystickRim)) + 0.05f);
    EXPECT_GT(brightness(at(hud, {300, 300})), brightness(at(hud, joystickRim)) + 0.1f)
        << "the knob is lighter than its base";
    EXPECT_LT(brightness(at(hud, pauseRim)), brightness(at(plain, pauseRim)) - 0.05f);
    // The blood and black overlays wait hidden: the middle of the view is the world's.
    const Color middle = at(hud, {700, 700}, 6), world = at(plain, {700, 700}, 6);
    EXPECT_NEAR(brightness(middle), brightness(world), 0.03f);

    auto* pause = engine.scenes().findById("ui_canvas/configuracion");
    ASSERT_TRUE(game::DesktopControls::click(pause->getComponent<engine::Button>()));
    engine.runFrame(1.0 / 60.0);
    const Bitmap paused = frame();
    const Color panel = at(paused, {530, 700}, 6); // the panel beside the sliders
    EXPECT_LT(brightness(panel), 0.12f) << "the pause window's panel";
    EXPECT_LT(brightness(at(paused, {300, 300})), brightness(at(hud, {300, 300})) - 0.1f)
        << "the window's shade covers the joystick";
}

} // namespace
