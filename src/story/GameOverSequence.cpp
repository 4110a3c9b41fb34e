// What the game-over sequences share.
#include "story/GameOverSequence.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/render/RenderSettings.h"
#include "game/EstadoJuego.h"
#include "game/GameSceneController.h"
#include "game/VariablesGlobales.h"
#include "story/Aviso.h"
#include "ui/DesktopSettings.h"
#include "ui/SubtitleMessage.h"
#include "ui/UI_Canvas.h"

namespace game {

namespace {

// Carries a game-over sequence from its switching on to the menu. Activar switches the object on,
// start() sets up camera, eyelids and the delayed cue and then calls the derived begin(), and
// OnEndAnimation starts waitForLoadScene, which loads "EscenaMenu". Derived sequences vary this
// through farPlane, cameraClip, begin and waitForLoadScene. The sound, subtitle and blood helpers
// do nothing when their manager or display is absent, so a sequence can run without them.
// Difficulty is read through this helper, which answers false when no game state exists.
bool extreme() {
    return EstadoJuego::estadoJuego &&
           EstadoJuego::estadoJuego->dificultad == EstadoJuego::Dificultad::Extrema;
}

} // namespace

// On Extrema the requested distance is ignored: a call with 40 gives 5.5 there and 40 on the other
// difficulties. The background takes the fog colour so that the near cut-off blends into the fog;
// elsewhere the camera keeps its own clear settings.
void GameOverSequence::limitSight(engine::Camera* camera, float far) {
    if (!camera) return;
    if (extreme()) {
        camera->farClipPlane = 5.5f;
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::renderSettings().fogColor;
    } else {
        camera->farClipPlane = far;
    }
}

void GameOverSequence::eyelids(const char* state) {
    engine::GameObject* lids = parpadeo.get();
    if (!lids) return;
    // The lids' object is switched on before its animator is told to play, since it may still be
    // inactive at the first blink.
    lids->setActive(true);
    if (auto* animator = lids->getComponent<engine::Animator>()) animator->play(state);
}

void GameOverSequence::start() {
    // A tip still fading on the screen would stand over the sequence's first shots.
    Aviso::HideAll();
    if (engine::Animation* clip = cameraAnimation.get()) {
        limitSight(clip->getComponent<engine::Camera>(), farPlane());
        clip->play(cameraClip());
    }
    eyelids("Parpado2");
    invoke("SuspenseDelayed", 9.0f, [this] { SuspenseDelayed(); });
    // Runs last, so a derived sequence finds the camera, eyelids and timer already set and can
    // change what they started.
    begin();
}

// Only activates the object; the set-up happens in start(), which runs at the first activation, so
// a second call does not replay the sequence.
void GameOverSequence::Activar() {
    gameObject().setActive(true);
}

void GameOverSequence::SuspenseDelayed() {
    Play("suspense2");
}

void GameOverSequence::OnEndAnimation() {
    // Only the first ending event counts. A second one would start another routine, and with it
    // another scene load, and would move endedAt.
    if (ended) return;
    ended = true;
    endedAt = engine::gameTime().time();
    startRoutine(waitForLoadScene());
}

// Counted from the ending event, the window and the fade show at once, the sound stops at 5.5 s (3
// + 2.5) and the menu loads at 6.5 s, after a last second of silence.
engine::Routine GameOverSequence::waitForLoadScene() {
    if (GameSceneController* g = GameSceneController::instance.get())
        if (g->gameoverWindow) g->gameoverWindow->setActive(true);
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) UI_Canvas::setShown(ui->desvanecer, true);
    co_await engine::wait(3.0f);
    co_await engine::wait(2.5f);
    if (engine::AudioManager* a = engine::AudioManager::current()) a->stopAll();
    co_await engine::wait(1.0f);
    engine::scenes().loadScene("EscenaMenu");
}

void GameOverSequence::ShowBlood() {
    if (!VariablesGlobales::blood) return;
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) UI_Canvas::setShown(ui->sangre, true);
}

bool GameOverSequence::BloodShown() const {
    const UI_Canvas* ui = UI_Canvas::ui_canvas.get();
    // Asks the overlay itself instead of keeping a flag, so it also reports blood raised by other
    // code; it is false while there is no canvas or overlay.
    return ui && ui->sangre && ui->sangre->activeSelf();
}

void GameOverSequence::Play(const std::string& cue, float volume, float delay) {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->playCue(cue, volume, delay);
}

void GameOverSequence::PlayAt(const std::string& cue, const engine::Transform* at, float volume,
                              float delay) {
    engine::AudioManager* a = engine::AudioManager::current();
    if (!a) return;
    // A null position is allowed and means an ordinary cue without a place, which lets callers
    // pass an unwired object's transform as null.
    if (at)
        a->playCueAt(cue, *at, volume, delay);
    else
        a->playCue(cue, volume, delay);
}

// The time on screen comes before the delay: (key, 10, 3) shows a line from 3 s to 13 s. The key
// is translated at the call, not when the line appears.
void GameOverSequence::Subtitle(const std::string& key, float seconds, float delay) {
    if (!DesktopSettings::subtitles()) return;
    if (SubtitleMessage* line = SubtitleMessage::find())
        line->ShowMessage(engine::Localization::translate(key), seconds, delay);
}

void GameOverSequence::describe(engine::Describe<GameOverSequence>& d) {
    d.doc("what the game-over sequences share: camera, eyelids, the way back to the menu");
    d.field(ENGINE_MEMBER(cameraAnimation)).doc("the clip list on the sequence's camera");
    d.field(ENGINE_MEMBER(parpadeo)).doc("the eyelids, with an animator");
    d.field(ENGINE_MEMBER(ended)).state().doc("the last clip event came");
    d.field(ENGINE_MEMBER(endedAt)).state().unit("seconds").doc("game time of that event");
    d.method(ENGINE_MEMBER(Activar)).doc("switches the sequence on, as the player's loss does");
    d.method(ENGINE_MEMBER(BloodShown)).doc("the display's blood overlay is up");
    d.method(ENGINE_MEMBER(SuspenseDelayed)).doc("plays \"suspense2\"");
    d.method(ENGINE_MEMBER(OnEndAnimation)).doc("the last event: fade and back to the menu");
}

} // namespace game
