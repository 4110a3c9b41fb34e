// The game scene controller: pause and its saved sliders, fog and sight per difficulty, the
// extra-life window and the way back to the menu.
#include "game/PlayerRig.h"

#include "engine/render/RenderSettings.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Widgets.h"
#include "game/GameSceneController.h"
#include "player/JoystickSlider.h"
#include "player/Sensibilidad.h"
#include "ui/UITransparencySlider.h"

namespace {

using game_test::GameTest;

// Keeps the reported events in order of arrival. The name is copied into a string because a
// string_view does not own its text.
class RecordingAnalytics : public engine::AnalyticsService {
public:
    std::vector<std::pair<std::string, engine::AnalyticsParams>> events;
    void logEvent(std::string_view name, const engine::AnalyticsParams& params) override {
        events.emplace_back(std::string(name), params);
    }
};

// Fixture for the controller with its pause window, extra-life window and two saved sliders. The
// scene is built by start() and not by the constructor, so a test can first store preferences or
// leave the clock stopped and then see what the waking controller makes of it.
class Controller : public GameTest {
protected:
    // Builds the scene. Of nights only two things matter: whether it is above 0, which creates the
    // options object, and whether it is 4, which asks for the extra night. start(3) therefore
    // gives a plain game of difficulty 2.
    void start(int nights, int difficulty = 2) {
        if (nights > 0 || difficulty != 2) {
            auto& o = object("Opciones").addComponent<game::EstadoJuego>();
            o.EstablecerOpciones(difficulty, true, false, false, false, nights == 4);
        }
        buildRig();
        // Holds back the waking of what follows until start() returns, so the controller wakes
        // with its windows, canvas and sliders already assigned. Without it the controller would
        // wake at addComponent with these fields still empty.
        engine::LifecycleBatch batch;
        engine::GameObject& c = object("Controlador");
        controller_ = &c.addComponent<game::GameSceneController>();
        pauseWindow_ = &object("Pausa");
        pauseWindow_->setActive(false);
        controller_->pauseWindow = pauseWindow_;
        extraLife_ = &object("VidaExtra");
        extraLife_->setActive(false);
        controller_->extraLifeWindow = extraLife_;
        controller_->uiCanvas = &ui_->gameObject().addComponent<engine::CanvasGroup>();
        // The address of element 0 is the same pointer that get() returns.
        controller_->joystickUI = &ui_->joystick.get()[0];
        ui_->joystick->addComponent<engine::RectTransform>();
        // The size the joystick slider multiplies: 1.5 makes it 300 by 300.
        controller_->defaultJoystickSize = {200, 200};
        joystickSlider_ =
            &slider<game::JoystickSlider>("TamanoJoystick", "joystick_size", 0.5f, 1.5f);
        alphaSlider_ =
            &slider<game::UITransparencySlider>("Transparencia", "controls_alpha", 0.2f, 1);
        controller_->joystickConfig = joystickSlider_;
        controller_->transparencyConfig = alphaSlider_;
    }
    template <typename T>
    T& slider(const char* name, const char* key, float min, float max) {
        // The slider hangs under the pause window, which start() has already switched off, so it
        // sleeps until the window opens. Stored values must reach the controls without that.
        engine::GameObject& g = object(name, {0, 0, 0}, &pauseWindow_->transform());
        auto& s = g.addComponent<engine::Slider>();
        s.minValue = min;
        s.maxValue = max;
        T& custom = g.addComponent<T>();
        custom.pprefName = key;
        return custom;
    }
    engine::Slider& sliderOf(game::CustomSlider& s) { return *s.slider(); }

    game::GameSceneController* controller_ = nullptr;
    engine::GameObject* pauseWindow_ = nullptr;
    engine::GameObject* extraLife_ = nullptr;
    game::JoystickSlider* joystickSlider_ = nullptr;
    game::UITransparencySlider* alphaSlider_ = nullptr;
};

TEST_F(Controller, StoredSliderValuesAreAppliedWhenTheSceneStarts) {
    // Stored before start(), since the values are read as the scene comes up.
    prefs_.setFloat("joystick_size", 1.5f);
    start(3);
    run(0.05);
    EXPECT_FLOAT_EQ(sliderOf(*joystickSlider_).value(), 1.5f);
    // The default 200 by 200 times the stored 1.5.
    EXPECT_EQ(controller_->joystickUI->getComponent<engine::RectTransform>()->sizeDelta,
              glm::vec2(300, 300));
    EXPECT_FLOAT_EQ(sliderOf(*alphaSlider_).value(), 1.0f) << "nothing stored: the default";
    EXPECT_FLOAT_EQ(controller_->uiCanvas->alpha, 1.0f);
}

TEST_F(Controller, PauseStopsTimeAndSoundAndResumeSavesTheTwoSliders) {
    start(3);
    run(0.05);
    controller_->OnPause(true);
    EXPECT_TRUE(pauseWindow_->activeSelf());
    EXPECT_EQ(engine_.time().timeScale(), 0.0f);
    EXPECT_TRUE(audio_->listenerPaused());
    // Both sliders move while time stands still, and the canvas must follow without waiting for a
    // frame.
    sliderOf(*joystickSlider_).setValue(0.75f);
    sliderOf(*alphaSlider_).setValue(0.4f);
    EXPECT_FLOAT_EQ(controller_->uiCanvas->alpha, 0.4f) << "the controls fade as it moves";
    EXPECT_FALSE(prefs_.hasKey("joystick_size")) << "pausing saves nothing";
    // Resuming is what writes both values. It also has to undo the window, the time scale and the
    // sound together, or the game would go on frozen or mute.
    controller_->OnPause(false);
    EXPECT_FALSE(pauseWindow_->activeSelf());
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
    EXPECT_FALSE(audio_->listenerPaused());
    EXPECT_FLOAT_EQ(prefs_.getFloat("joystick_size"), 0.75f);
    EXPECT_FLOAT_EQ(prefs_.getFloat("controls_alpha"), 0.4f);
}

TEST_F(Controller, PauseIsRefusedWhileTheHintsWindowIsOpen) {
    start(3);
    run(0.05);
    // The refusal must come before anything is changed: the window, the time scale and the paused
    // flag are all checked to be as they were.
    controller_->hintsWindowOpen = true;
    controller_->OnPause(true);
    EXPECT_FALSE(pauseWindow_->activeSelf());
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
    EXPECT_FALSE(controller_->paused);
}

TEST_F(Controller, FogAndSightDependOnTheDifficulty) {
    struct Case {
        int difficulty;
        bool fog;
        float farClip;
    };
    // The render settings outlive the scene: every game in one run, Normal after Extrema too.
    engine::renderSettings() = {};
    // The order matters: 4 comes after a game without fog and 3 after one with it, so the
    // controller has to switch fog off as well as on and cannot lean on what the last game left.
    for (const Case c : {Case{4, true, 5.5f}, Case{2, false, 80.0f}, Case{4, true, 5.5f},
                         Case{3, false, 80.0f}, Case{0, false, 80.0f}}) {
        {
            // A separate engine for each game, gone at the end of the block, so the options of one
            // do not reach the next.
            engine::Engine e(1);
            engine::PhysicsWorld w;
            game::registerGameTypes(e.components());
            engine::Camera* cam = nullptr;
            {
                // The batch closes before the frame below, so the controller wakes with the
                // options and the player's camera already in the scene.
                engine::LifecycleBatch batch;
                engine::Scene& s = e.scenes().activeScene();
                auto& o = s.createObject("O").addComponent<game::EstadoJuego>();
                o.EstablecerOpciones(c.difficulty, true, false, false, false, false);
                cam = &s.createObject("Cam").addComponent<engine::Camera>();
                s.createObject("P").addComponent<game::Jugador>().cam = cam;
                s.createObject("C").addComponent<game::GameSceneController>();
            }
            e.runFrame(0.0);
            EXPECT_EQ(engine::renderSettings().fog, c.fog) << c.difficulty;
            EXPECT_FLOAT_EQ(cam->farClipPlane, c.farClip) << c.difficulty;
            if (c.fog) {
                EXPECT_FLOAT_EQ(engine::renderSettings().fogStartDistance, 3.0f);
                // Fog ends at 5.5, exactly where the far plane cuts the view, so geometry vanishes
                // only where linear fog already hides it. The solid background covers what lies
                // beyond.
                EXPECT_FLOAT_EQ(engine::renderSettings().fogEndDistance, 5.5f);
                EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::SolidColor);
            }
        }
    }
    // Reset once more, because the settings are global and tests that run later would inherit
    // them.
    engine::renderSettings() = {};
}

TEST_F(Controller, TheExtraLifeWindowsButtonsAndTheAdvertsOutcomeDecideTheGame) {
    enum class Answer { Refused, AdvertNotWatched, AdvertWatched };
    for (Answer answer : {Answer::Refused, Answer::AdvertNotWatched, Answer::AdvertWatched}) {
        SCOPED_TRACE(static_cast<int>(answer));
        // Each answer gets a small scene of its own in a new engine. The fixture's start() is not
        // used here.
        engine::Engine e(1);
        game::registerGameTypes(e.components());
        game::Jugador* p = nullptr;
        game::GameSceneController* c = nullptr;
        engine::GameObject* window = nullptr;
        {
            engine::LifecycleBatch batch;
            engine::Scene& s = e.scenes().activeScene();
            p = &s.createObject("P").addComponent<game::Jugador>();
            c = &s.createObject("C").addComponent<game::GameSceneController>();
            window = &s.createObject("W");
            c->extraLifeWindow = window;
        }
        e.runFrame(0.0);
        // The flag is set by hand in place of a real capture, so the three answers start from the
        // same state.
        p->muerto = true; // caught on the last night
        c->ShowExtraLifeWindow();
        EXPECT_TRUE(window->activeSelf());
        engine::LogCapture log(true);
        switch (answer) {
        // Only the refusal goes through the window's own button. The other two call the advert's
        // outcome directly, so they do not check whether the window closes.
        case Answer::Refused:
            c->DenieExtraLifeWindow();
            EXPECT_FALSE(window->activeSelf());
            break;
        case Answer::AdvertNotWatched:
            c->OnCancelExtraLife();
            break;
        case Answer::AdvertWatched:
            c->OnGetExtraLife();
            break;
        }
        // Refusing and not watching end alike: a game over name is set, the extra life stays
        // unused and the player stays dead. Watching gives the opposite on all three counts.
        const bool lost = answer != Answer::AdvertWatched;
        EXPECT_EQ(p->gameOverName.empty(), !lost);
        EXPECT_EQ(p->extraLifeUsed, !lost);
        EXPECT_EQ(p->muerto, lost);
    }
}

TEST_F(Controller, AcceptingTheExtraLifeClosesTheWindowAndAsksForTheAdvert) {
    start(3);
    run(0.05);
    controller_->ShowExtraLifeWindow();
    EXPECT_TRUE(extraLife_->activeSelf());
    engine::LogCapture log(true);
    controller_->AcceptExtraLifeWindow();
    EXPECT_FALSE(extraLife_->activeSelf());
    EXPECT_TRUE(log.contains("the extra life's advert")) << "no advert manager to ask yet";
}

TEST_F(Controller, ASceneEnteredFromAPausedGameRunsAtNormalSpeed) {
    // Left as a paused game would leave them, before the controller exists.
    engine_.time().setTimeScale(0.0f);
    audio_->setListenerPaused(true);
    start(3);
    // Checked with no frame run since start(), so the controller must restore both as it wakes.
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
    EXPECT_FALSE(audio_->listenerPaused());
}

TEST_F(Controller, LeavingFromThePauseWindowSavesTheSlidersReportsItAndReachesTheMenu) {
    RecordingAnalytics analytics;
    engine::setAnalyticsService(&analytics);
    start(3);
    int menuLoads = 0;
    // The menu's loader only counts its calls, which shows the moment of the load without building
    // a menu.
    engine_.scenes().registerScene("EscenaMenu", 2, [&](engine::Scene&) {
        ++menuLoads;
        return true;
    });
    run(0.05);
    controller_->OnPause(true);
    sliderOf(*joystickSlider_).setValue(0.75f);
    sliderOf(*alphaSlider_).setValue(0.4f);
    // Leaving does what resuming would do, saving both sliders and releasing time and sound, and
    // then starts the wait for the menu.
    controller_->OnBackToMenu();
    // The recorder is a local, so it is taken out before the ASSERT below can end the test early
    // and leave the global pointer aimed at it.
    engine::setAnalyticsService(nullptr);
    EXPECT_FLOAT_EQ(prefs_.getFloat("joystick_size"), 0.75f);
    EXPECT_FLOAT_EQ(prefs_.getFloat("controls_alpha"), 0.4f);
    ASSERT_FALSE(analytics.events.empty());
    // Started with difficulty 2, which is reported as "Normal".
    EXPECT_EQ(analytics.events.back(),
              (std::pair<std::string, engine::AnalyticsParams>{"LeaveGame", {{"mode", "Normal"}}}));
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
    EXPECT_FALSE(audio_->listenerPaused());
    // The waits are in real time: a time scale put back to 0 meanwhile does not hold them up.
    engine_.time().setTimeScale(0.0f);
    // No load after 2.9 seconds and exactly one after 3.1 puts the wait at about three seconds.
    run(2.9);
    EXPECT_EQ(menuLoads, 0);
    run(0.2);
    EXPECT_EQ(menuLoads, 1);
}

TEST_F(Controller, ASliderThatCanDisableSwitchesOffAtItsMinimumAndDimsItsGraphics) {
    start(3);
    run(0.05);
    pauseWindow_->setActive(true); // the slider listens once its window has opened
    auto& group = alphaSlider_->gameObject().addComponent<engine::CanvasGroup>();
    alphaSlider_->mGraphics = &group;
    alphaSlider_->canDisable = true;
    engine::Slider& s = sliderOf(*alphaSlider_);
    // 0.2 is this slider's minimum, the one value that switches it off and halves the alpha of its
    // graphics.
    s.setValue(0.2f);
    EXPECT_FALSE(alphaSlider_->isEnabled);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    s.setValue(0.6f);
    EXPECT_TRUE(alphaSlider_->isEnabled);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    // The maximum is an end of the range too, but it must not switch the slider off.
    s.setValue(1.0f);
    EXPECT_TRUE(alphaSlider_->isEnabled);
}

TEST_F(Controller, TheSensitivitySliderStartsAtTheMiddleAndStoresEveryChange) {
    start(3);
    engine::GameObject& g = object("Sensibilidad");
    auto& s = g.addComponent<engine::Slider>();
    // The range gives the starting value when nothing is stored: halfway between 5 and 45 is 25.
    s.minValue = 5;
    s.maxValue = 45;
    auto& sens = g.addComponent<game::Sensibilidad>();
    run(0.05);
    sens.Initialize();
    EXPECT_FLOAT_EQ(s.value(), 25.0f);
    EXPECT_FLOAT_EQ(look_->sensivityValue, 25.0f);
    s.setValue(40.0f);
    EXPECT_FLOAT_EQ(look_->sensivityValue, 40.0f);
    EXPECT_FLOAT_EQ(prefs_.getFloat("sensibility"), 40.0f);
    // The change is stored at once, so a second Initialize() finds 10 and does not fall back to
    // the middle.
    s.setValue(10.0f);
    sens.Initialize();
    EXPECT_FLOAT_EQ(s.value(), 10.0f) << "the stored value comes back";
}

} // namespace
