// The desktop controls in the game scene: the keyboard's axes walk the player through the
// on-screen joystick and give it back to a finger, the captured mouse and the right stick turn
// the view, Escape opens and closes the pause window, and the gamepad presses the display's
// buttons only while they are on screen.
#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "game/GameProject.h"
#include "game/GameSceneController.h"
#include "game/GameTypes.h"
#include "player/Joystick.h"
#include "player/PlayerMovement.h"
#include "ui/SimpleCamController.h"

#include <gtest/gtest.h>

namespace {

class DesktopControlsTest : public ::testing::Test {
protected:
    DesktopControlsTest() {
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
        engine.addSystem(&events);
        loaded = engine.scenes().loadScene("EscenaJuego");
        frames(30);
    }
    ~DesktopControlsTest() override {
        engine.scenes().unloadAll();
        engine.removeSystem(&events);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(1.0 / 60.0);
            input.beginFrame();
        }
    }
    glm::vec2 knob() const { return game::Joystick::instance->Offset(); }
    glm::vec3 body() { return engine.scenes().findById("jugador")->transform().position(); }
    bool shown(const char* id) { return engine.scenes().findById(id)->activeInHierarchy(); }

    game_test::GameProject project;
    engine::Engine engine{1};
    engine::PhysicsWorld world;
    engine::LogCapture log{true};
    engine::Input input;
    engine::EventSystem events;
    bool loaded = false;
};

TEST_F(DesktopControlsTest, KeysWalkThroughTheJoystickAndLetGoOfItWhenReleased) {
    ASSERT_TRUE(loaded);
    ASSERT_NE(game::Joystick::instance, nullptr);
    const glm::vec3 start = body();
    input.setKey(engine::Key::W, true);
    frames(60);
    EXPECT_EQ(knob(), glm::vec2(0, 40));
    EXPECT_NEAR(body().z - start.z, 3.5f, 0.3f) << "a second at full walking speed";
    input.setKey(engine::Key::D, true); // diagonal: no faster than straight on
    frames(1);
    EXPECT_EQ(knob(), glm::vec2(40, 40));
    input.setKey(engine::Key::W, false);
    input.setKey(engine::Key::D, false);
    frames(1);
    EXPECT_EQ(knob(), glm::vec2(0, 0));
    const glm::vec3 stopped = body();
    frames(10);
    EXPECT_NEAR(glm::distance(body(), stopped), 0.0f, 0.05f);

    // A finger on the joystick has it: the keys leave the knob alone meanwhile.
    game::TouchControlManager::busy = true;
    game::Joystick::instance->SetOffset({-30, 0});
    input.setKey(engine::Key::W, true);
    frames(2);
    EXPECT_EQ(knob(), glm::vec2(-30, 0));
    game::TouchControlManager::Reset();
}

TEST_F(DesktopControlsTest, TheCapturedMouseAndTheRightStickTurnTheView) {
    ASSERT_TRUE(loaded);
    game::SimpleCamController* look = game::SimpleCamController::instance.get();
    ASSERT_NE(look, nullptr);
    const float yaw = look->desiredX;
    input.mouseMove({600, 300}, {50, 0}); // not captured: the pointer is only a finger
    frames(1);
    EXPECT_FLOAT_EQ(look->desiredX, yaw);

    input.setKey(engine::Key::Tab, true);
    frames(1);
    input.setKey(engine::Key::Tab, false);
    EXPECT_TRUE(input.mouseCaptured);
    input.mouseMove({600, 300}, {50, 0});
    frames(1);
    EXPECT_GT(look->desiredX, yaw + 1.0f);

    const float before = look->desiredY;
    input.setRightStick({0, 1}); // the stick up looks up: the pitch falls
    frames(10);
    EXPECT_LT(look->desiredY, before - 1.0f);
}

TEST_F(DesktopControlsTest, EscapeOpensAndClosesThePauseWindow) {
    ASSERT_TRUE(loaded);
    input.setKey(engine::Key::Escape, true);
    frames(1);
    input.setKey(engine::Key::Escape, false);
    frames(1);
    EXPECT_TRUE(shown("ui_canvas/ventana_pausa"));
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
    input.setButton(engine::GamepadButton::Start, true); // the pad's Start does the same
    frames(1);
    input.setButton(engine::GamepadButton::Start, false);
    frames(1);
    EXPECT_FALSE(shown("ui_canvas/ventana_pausa"));
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(DesktopControlsTest, TheGamepadPressesOnlyButtonsThatAreOnScreen) {
    ASSERT_TRUE(loaded);
    game::PlayerMovement* movement = game::PlayerMovement::instance.get();
    ASSERT_NE(movement, nullptr);
    ASSERT_TRUE(movement->standup);
    input.setButton(engine::GamepadButton::East, true); // the crouch button
    frames(1);
    input.setButton(engine::GamepadButton::East, false);
    frames(1);
    EXPECT_FALSE(movement->standup);

    engine.scenes().findById("ui_canvas/agacharse")->setActive(false);
    input.setButton(engine::GamepadButton::East, true);
    frames(1);
    EXPECT_FALSE(movement->standup) << "a hidden button is not pressed";
}

} // namespace
