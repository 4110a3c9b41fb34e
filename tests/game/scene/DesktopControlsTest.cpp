// The desktop controls in the game scene: the keyboard's axes walk the player through the
// on-screen joystick and give it back to a finger, the captured mouse and the right stick turn
// the view (the stick by the same amount at any frame rate), Escape opens and closes the pause
// window and frees the pointer meanwhile, the keys and the gamepad press the display's buttons
// only while they are on screen, and the desktop shows key prompts in place of touch icons.
#include "DesktopControls.h"
#include "effects/UI_TakeSnapshot.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Widgets.h"
#include "game/GameProject.h"
#include "game/GameSceneController.h"
#include "game/GameTypes.h"
#include "player/Joystick.h"
#include "player/PlayerMovement.h"
#include "ui/DesktopSettings.h"
#include "ui/SimpleCamController.h"

#include "player/Arma.h"
#include "player/Cartera.h"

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
    void frames(int n, double fps = 60.0) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(1.0 / fps);
            input.beginFrame();
        }
    }
    void tapKey(engine::Key k) {
        input.setKey(k, true);
        input.setKey(k, false); // within one frame: it still counts
        frames(2);
    }
    engine::GameObject& byId(const char* id) { return *engine.scenes().findById(id); }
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

    tapKey(engine::Key::Tab);
    EXPECT_TRUE(input.mouseCaptured);
    input.mouseMove({600, 300}, {50, 0});
    frames(1);
    EXPECT_GT(look->desiredX, yaw + 1.0f);

    const float before = look->desiredY;
    input.setRightStick({0, 1}); // the stick up looks up: the pitch falls
    frames(10);
    EXPECT_LT(look->desiredY, before - 1.0f);
    input.setRightStick({0, 0});

    tapKey(engine::Key::F1); // F1 toggles the same lock
    EXPECT_FALSE(input.mouseCaptured);
    tapKey(engine::Key::F1);
    EXPECT_TRUE(input.mouseCaptured);
}

// The stick is a rate: a second held turns as far at 20 fps as at 144 fps.
TEST_F(DesktopControlsTest, TheRightStickTurnsByTimeHeldAtAnyFrameRate) {
    ASSERT_TRUE(loaded);
    game::SimpleCamController* look = game::SimpleCamController::instance.get();
    ASSERT_NE(look, nullptr);
    for (const int fps : {20, 60, 144}) {
        SCOPED_TRACE(fps);
        look->desiredX = 0.0f;
        input.setRightStick({1, 0});
        frames(fps, fps);
        input.setRightStick({0, 0});
        // 12 units per 1/60 s at 25 degrees per unit per 1/60 s: 300 degrees a second.
        EXPECT_NEAR(look->desiredX, 300.0f, 1.0f);
    }
}

TEST_F(DesktopControlsTest, AWindowFreesThePointerAndClosingItTakesItBack) {
    ASSERT_TRUE(loaded);
    tapKey(engine::Key::F1);
    ASSERT_TRUE(input.mouseCaptured);
    tapKey(engine::Key::Escape);
    ASSERT_TRUE(shown("ui_canvas/ventana_pausa"));
    EXPECT_FALSE(input.mouseCaptured) << "the pause window must be clickable";
    tapKey(engine::Key::Escape);
    ASSERT_FALSE(shown("ui_canvas/ventana_pausa"));
    EXPECT_TRUE(input.mouseCaptured);
    byId("ui_canvas/ventana_game_over").setActive(true);
    frames(1);
    EXPECT_FALSE(input.mouseCaptured);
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

TEST_F(DesktopControlsTest, TheKeysPressTheButtonsTheirPromptsName) {
    ASSERT_TRUE(loaded);
    game::PlayerMovement* movement = game::PlayerMovement::instance.get();
    ASSERT_NE(movement, nullptr);
    ASSERT_TRUE(movement->standup);
    tapKey(engine::Key::C);
    EXPECT_FALSE(movement->standup);
    tapKey(engine::Key::C);
    EXPECT_TRUE(movement->standup);

    // Each key reaches its button's click: count the clicks of every bound button.
    struct Case {
        engine::Key key;
        const char* button;
    } cases[] = {{engine::Key::Space, "ui_canvas/disparar"}, // before r drops the weapon
                 {engine::Key::E, "ui_canvas/mano"},
                 {engine::Key::R, "ui_canvas/dejar_caer"},
                 {engine::Key::T, "ui_canvas/esconderse"},
                 {engine::Key::F, "ui_canvas/snapshot_button"}};
    // The shoot button is pressable only while a loaded weapon is carried: put one in hand.
    engine::GameObject& gun = engine.scenes().activeScene().createObject("Gun");
    auto& weapon = gun.addComponent<game::Arma>();
    weapon.cargada = true;
    game::Cartera::cartera->arma_en_mano = &weapon;
    // The picture button is pressable only while the instant camera is in hand.
    game::UI_TakeSnapshot::ShowImage(true);
    frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::GameObject& g = byId(c.button);
        g.setActive(true);
        int clicks = 0;
        g.getComponent<engine::Button>()->onClick.addListener([&] { ++clicks; });
        tapKey(c.key);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(DesktopControlsTest, TheDesktopShowsKeyPromptsAndAFingerBringsTheTouchControlsBack) {
    ASSERT_TRUE(loaded);
    engine::Languages languages;
    languages.loadFolder(engine::Assets::path("lang"));
    ASSERT_TRUE(languages.setCurrent("English"));
    engine::Localization::install(&languages);
    struct Uninstall {
        ~Uninstall() { engine::Localization::install(nullptr); }
    } uninstall;
    auto alpha = [&](const char* id) {
        return byId(id).getComponent<engine::CanvasGroup>()->alpha;
    };
    auto prompt = [&](const char* id) -> engine::Text& {
        return *byId(id).getComponent<engine::Text>();
    };
    EXPECT_EQ(alpha("ui_canvas/joystick"), 1.0f) << "a phone starts with its touch controls";
    EXPECT_FALSE(shown("ui_canvas/agacharse_tecla"));

    input.mouseMove({500, 300}, {4, 0});
    frames(1);
    EXPECT_EQ(alpha("ui_canvas/joystick"), 0.0f);
    EXPECT_EQ(alpha("ui_canvas/agacharse_icono"), 0.0f);
    EXPECT_TRUE(shown("ui_canvas/agacharse_tecla"));
    EXPECT_EQ(prompt("ui_canvas/agacharse_tecla").text, "C\ncrouch");
    EXPECT_EQ(prompt("ui_canvas/hints_tecla").text, "tip") << "clicked only: the word alone";
    // A rebound key shows at once, and the key that swapped with it too.
    ASSERT_TRUE(game::DesktopSettings::bind("crouch", engine::Key::E));
    frames(1);
    EXPECT_EQ(prompt("ui_canvas/agacharse_tecla").text, "E\ncrouch");
    EXPECT_EQ(prompt("ui_canvas/mano_tecla").text.substr(0, 2), "C\n");
    game::DesktopSettings::resetKeys();
    frames(1);
    EXPECT_EQ(prompt("ui_canvas/agacharse_tecla").text, "C\ncrouch");
    EXPECT_FALSE(shown("ui_canvas/lanzar_tecla")) << "the prompt follows its hidden button";
    EXPECT_FALSE(shown("ui_canvas/disparar_tecla")) << "no weapon: no shoot button, no prompt";
    engine::GameObject& gun = engine.scenes().activeScene().createObject("Gun");
    game::Cartera::cartera->arma_en_mano = &gun.addComponent<game::Arma>();
    frames(2);
    EXPECT_TRUE(shown("ui_canvas/disparar_tecla")) << "a carried weapon shows the button";

    input.setButton(engine::GamepadButton::South, true);
    frames(1);
    input.setButton(engine::GamepadButton::South, false);
    EXPECT_EQ(prompt("ui_canvas/agacharse_tecla").text, "B\ncrouch");

    input.fingerDown(3, {100, 100});
    frames(1);
    input.fingerUp(3, {100, 100});
    EXPECT_EQ(alpha("ui_canvas/joystick"), 1.0f);
    EXPECT_EQ(alpha("ui_canvas/agacharse_icono"), 1.0f);
    EXPECT_FALSE(shown("ui_canvas/agacharse_tecla"));
}

} // namespace
