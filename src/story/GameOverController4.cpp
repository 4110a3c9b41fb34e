// The laboratory game-over sequence.
#include "story/GameOverController4.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "game/GameSceneController.h"
#include "ui/UI_Canvas.h"

namespace game {

// Runs the laboratory ending as two shots with a blink between them. begin() prepares the second
// camera and starts the first voice line; OnEndAnimationPart1 closes the eyelids and schedules
// SecondShot, which swaps cameras and butchers. OnEndAnimationPart2 then hands over to the shared
// OnEndAnimation, which starts this class's own waitForLoadScene. The two butchers are separate
// objects, and SecondShot switches one off as it switches the other on.
void GameOverController4::begin() {
    // The shared start() limits only the camera of cameraAnimation, so the second shot's camera
    // needs the same treatment here: 5.5 on Extrema, otherwise 40, the value farPlane() gives the
    // first.
    if (camera_acariciar) limitSight(camera_acariciar->getComponent<engine::Camera>(), 40.0f);
    Subtitle("vk_voice_gameover_02", 10.0f, 3.0f);
    PlayAt("vorhask_gameover_lab", vorhask_olla ? &vorhask_olla->transform() : nullptr, 1.0f, 3.0f);
    Play("suspense_lab");
}

void GameOverController4::OnStartVK() {
    if (vorhask_olla) vorhask_olla->gameObject().setActive(true);
}

void GameOverController4::OnEndAnimationPart1() {
    eyelids("ParpadoCerrar");
    // The swap waits 3.5 s from the moment the lids start to close, so that the change of camera
    // is not seen.
    invoke("SecondShot", 3.5f, [this] { SecondShot(); });
}

void GameOverController4::SecondShot() {
    secondShot = true;
    if (vorhask_olla) vorhask_olla->gameObject().setActive(false);
    if (ollaCam) ollaCam->setActive(false);
    if (vorhask_acariciar) vorhask_acariciar->gameObject().setActive(true);
    if (engine::Animation* second = camera_acariciar.get()) {
        second->gameObject().setActive(true);
        second->play("gameover4_camerav2");
    }
    Play("suspense_lab");
    PlayAt("vorhask_gameover_trans", vorhask_acariciar ? &vorhask_acariciar->transform() : nullptr);
    // The same eyelid state start() plays for the first shot; it replaces "ParpadoCerrar", which
    // would otherwise stay on over the second.
    eyelids("Parpado2");
}

void GameOverController4::OnEndAnimationPart2() {
    OnEndAnimation();
}

// Replaces the shared timing. Counted from the ending event, the game-over window shows at 4 s,
// the sound stops at 7 s and the menu loads at 7.25 s.
engine::Routine GameOverController4::waitForLoadScene() {
    co_await engine::wait(4.0f);
    if (GameSceneController* g = GameSceneController::instance.get())
        if (g->gameoverWindow) g->gameoverWindow->setActive(true);
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) UI_Canvas::setShown(ui->desvanecer, true);
    // The 3 s fade matches the two waits below (2 s + 1 s), so the voice has faded out by the time
    // stopAll cuts the rest.
    if (engine::AudioManager* a = engine::AudioManager::current())
        a->fadeCue("vorhask_gameover_trans", 0.0f, 3.0f);
    co_await engine::wait(2.0f);
    co_await engine::wait(1.0f);
    if (engine::AudioManager* a = engine::AudioManager::current()) a->stopAll();
    co_await engine::wait(0.25f);
    engine::scenes().loadScene("EscenaMenu");
}

void GameOverController4::describe(engine::Describe<GameOverController4>& d) {
    d.doc("the fourth game-over sequence: the laboratory, in two shots");
    d.field(ENGINE_MEMBER(ollaCam)).doc("the first shot's camera object");
    d.field(ENGINE_MEMBER(camera_acariciar)).doc("the second shot's camera clip");
    d.field(ENGINE_MEMBER(vorhask_olla)).doc("the butcher of the first shot");
    d.field(ENGINE_MEMBER(vorhask_acariciar)).doc("the butcher of the second shot");
    d.field(ENGINE_MEMBER(secondShot)).state().doc("the second shot is on");
    d.method(ENGINE_MEMBER(OnStartVK)).doc("the butcher of the first shot appears");
    d.method(ENGINE_MEMBER(OnEndAnimationPart1)).doc("the eyes close; the second shot follows");
    d.method(ENGINE_MEMBER(OnEndAnimationPart2)).doc("the end: back to the menu");
    d.method(ENGINE_MEMBER(SecondShot)).doc("switches to the second shot");
}

} // namespace game
