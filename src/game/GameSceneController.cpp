// The game scene controller.
#include "game/GameSceneController.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "characters/VorhaskBehaviour.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Analytics.h"
#include "engine/ui/UiComponents.h"
#include "game/EstadoJuego.h"
#include "player/JoystickSlider.h"
#include "player/Jugador.h"
#include "player/Sensibilidad.h"
#include "ui/LoadingBehaviour.h"
#include "ui/UITransparencySlider.h"

namespace game {

namespace {

// Runs the game scene from its start-up to the return to the menu, with pausing and the extra-life
// offer in between. A pause works through two engine-wide switches, the audio listener and the
// time scale, so awake, resuming and backToMenu each put both back. The extra-life handlers close
// the window where needed and pass the answer on to Jugador. Windows, sliders and managers are
// checked for null before use, so a scene without one skips that step.
void setListenerPaused(bool paused) {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->setListenerPaused(paused);
}

} // namespace

void GameSceneController::awake() {
    // A game scene may be entered from a paused state.
    setListenerPaused(false);
    engine::gameTime().setTimeScale(1.0f);
}

void GameSceneController::start() {
    if (sensibility) sensibility->Initialize();
    if (joystickConfig) joystickConfig->Initialize();
    if (transparencyConfig) transparencyConfig->Initialize();
    // The call is made by name after a delay of 1, so renaming InitializeVorhask means changing
    // this string too.
    invoke("InitializeVorhask", 1.0f);

    // Without an options object this is false, and the scene gets no fog and the long view.
    const bool extreme = EstadoJuego::estadoJuego &&
                         EstadoJuego::estadoJuego->dificultad == EstadoJuego::Dificultad::Extrema;
    engine::RenderSettings& render = engine::renderSettings();
    // Assigned in both cases, so that a game of another difficulty also turns off fog that was on
    // before.
    render.fog = extreme;
    if (extreme) {
        render.fogStartDistance = 3.0f;
        render.fogEndDistance = 5.5f;
    }
    // The player camera: the view-ray component's camera once the hands exist; the player's
    // own camera until then.
    const Jugador* player = Jugador::find();
    engine::Camera* camera = player && player->cam ? player->cam.get() : engine::Camera::main();
    if (!camera) {
        engine::Log::warning("the game scene has no player camera to limit");
        return;
    }
    // In the extreme game the far plane equals fogEndDistance, 5.5: geometry has faded into the
    // fog where the camera stops drawing it, so the cut does not show. Change the two values
    // together.
    camera->farClipPlane = extreme ? 5.5f : 80.0f;
    if (extreme) {
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        // Nothing is drawn past the far plane, so the background takes the fog's colour to
        // continue the fog without an edge.
        camera->backgroundColor = render.fogColor;
    }
}

void GameSceneController::InitializeVorhask() {
    if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get()) butcher->ResetVorhask();
}

void GameSceneController::OnPause(bool pause) {
    // The refusal comes before any change, so that the window, the flag, the sound and the time
    // scale stay in step with one another.
    if (hintsWindowOpen) return;
    if (pauseWindow) pauseWindow->setActive(pause);
    paused = pause;
    if (pause) {
        setListenerPaused(true);
        engine::gameTime().setTimeScale(0.0f);
    } else {
        setListenerPaused(false);
        engine::gameTime().setTimeScale(1.0f);
        // Resuming is when changes made to these sliders during the pause are saved; leaving for
        // the menu saves them in backToMenu instead.
        saveSliders();
    }
}

void GameSceneController::saveSliders() {
    if (joystickConfig) joystickConfig->OnSaveChanges();
    if (transparencyConfig) transparencyConfig->OnSaveChanges();
}

void GameSceneController::ShowExtraLifeWindow() {
    if (extraLifeWindow) extraLifeWindow->setActive(true);
}

void GameSceneController::DenieExtraLifeWindow() {
    if (extraLifeWindow) extraLifeWindow->setActive(false);
    // Declining makes the same call as an advert without its reward, so both refusals end alike.
    if (Jugador* p = Jugador::find()) p->OnCancelExtraLife();
}

void GameSceneController::AcceptExtraLifeWindow() {
    if (extraLifeWindow) extraLifeWindow->setActive(false);
    // The advert's end answers with OnGetExtraLife or OnCancelExtraLife. Without an advert
    // manager no advert can play, which ends as an advert without its reward: the game is lost
    // instead of waiting for ever.
    if (AdsManager* ads = AdsManager::instance.get()) {
        ads->ShowExtraLifeRV();
        // The answer comes later through the handlers, so returning here keeps the cancel below
        // from running as well.
        return;
    }
    engine::Log::warning("no advert manager: the extra life's advert cannot play");
    OnCancelExtraLife();
}

void GameSceneController::OnGetExtraLife() {
    if (Jugador* p = Jugador::find()) p->OnGetExtraLife();
}

void GameSceneController::OnCancelExtraLife() {
    if (Jugador* p = Jugador::find()) p->OnCancelExtraLife();
}

void GameSceneController::OnBackToMenu() {
    startRoutine(backToMenu());
}

engine::Routine GameSceneController::backToMenu() {
    // Saved before the first wait, while this scene and its sliders still exist.
    saveSliders();
    if (engine::AudioManager* a = engine::AudioManager::current()) {
        // Sounds are stopped before the listener is released; in the other order, paused sounds
        // could be heard again for a moment.
        a->stopAll();
        a->setListenerPaused(false);
    }
    // Leaving from a pause would otherwise carry the time scale of 0 along into the menu.
    engine::gameTime().setTimeScale(1.0f);
    AnalyticsManager::OnLeaveGame();
    LoadingBehaviour::Enable(1.0f);
    // The two waits add up to 3 seconds between LoadingBehaviour::Enable and the load. They count
    // real time, so the time scale does not stretch them.
    co_await engine::waitRealtime(2.0f);
    co_await engine::waitRealtime(1.0f);
    // The menu is loaded by number, so this value must follow if the scene order changes.
    engine::scenes().loadScene(2);
}

void GameSceneController::describe(engine::Describe<GameSceneController>& d) {
    d.doc("the game scene's start-up, pause, extra-life window and way back to the menu");
    d.field(ENGINE_MEMBER(pauseWindow)).doc("shown while the game is paused");
    d.field(ENGINE_MEMBER(gameoverWindow)).doc("shown by the game-over sequences");
    d.field(ENGINE_MEMBER(extraLifeWindow)).doc("offers an advert for one more night");
    d.field(ENGINE_MEMBER(sensibility)).doc("the look-sensitivity slider of the pause window");
    d.field(ENGINE_MEMBER(joystickUI)).doc("the on-screen joystick that the size slider resizes");
    d.field(ENGINE_MEMBER(defaultJoystickSize))
        .unit("canvas units")
        .range(0, std::nullopt)
        .doc("joystick size at a size-slider value of 1");
    d.field(ENGINE_MEMBER(joystickConfig)).doc("the joystick-size slider");
    d.field(ENGINE_MEMBER(transparencyConfig)).doc("the controls-transparency slider");
    d.field(ENGINE_MEMBER(uiCanvas)).doc("the on-screen controls' group, faded by transparency");
    // Values marked as state are set while the game runs, not authored in the scene.
    d.field(ENGINE_MEMBER(paused)).state().doc("the pause window is up and time stands still");
    d.field(ENGINE_MEMBER(gameFinished)).state().doc("an ending has been reached");
    d.field(ENGINE_MEMBER(hintsWindowOpen))
        .state()
        .doc("the hints window is open: pause and resume are refused");
    d.method(ENGINE_MEMBER(OnPause)).doc("pauses (true) or resumes (false) the game");
    d.method(ENGINE_MEMBER(ShowExtraLifeWindow));
    d.method(ENGINE_MEMBER(AcceptExtraLifeWindow)).doc("the player wants the extra life's advert");
    d.method(ENGINE_MEMBER(DenieExtraLifeWindow)).doc("the player declines: the game is lost");
    d.method(ENGINE_MEMBER(OnGetExtraLife)).doc("the advert was watched: the player wakes again");
    d.method(ENGINE_MEMBER(OnCancelExtraLife)).doc("the advert did not pay out: the game is lost");
    d.method(ENGINE_MEMBER(OnBackToMenu)).doc("saves the sliders and loads the menu");
    d.method(ENGINE_MEMBER(InitializeVorhask)).doc("resets the butcher and starts his decisions");
    d.singleton(&GameSceneController::instance);
}

std::vector<std::string> GameSceneController::validate() const {
    std::vector<std::string> warnings = Base::validate();
    // Of the references, just this one is reported. OnPause still stops sound and time without it,
    // but the player then sees no window.
    if (!pauseWindow) warnings.push_back("pauseWindow is not set");
    return warnings;
}

} // namespace game
