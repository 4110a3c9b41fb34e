// The intro of the game scene.
#include "story/StartAnimationBehaviour.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/EstadoJuego.h"
#include "player/Jugador.h"
#include "story/AvisoInicial.h"
#include "ui/LoadingBehaviour.h"

namespace game {

namespace {

// Opens the game scene with the intro clip or jumps straight to its end. The first enabling reads
// the options, sets the intro camera's sight and picks the path; both paths finish in
// OnEndAnimation, which leaves the scene in the clip's last pose and starts the music and the
// first notice. The car, fence and step methods are sound events that go through this helper,
// which is silent without an audio manager. Control reaches the player by either of two routes,
// told apart by playWithoutIntro.
void cue(const std::string& name) {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->playCue(name);
}

} // namespace

void StartAnimationBehaviour::onEnable() {
    // A later enabling must not run the intro again or take the camera back from the player.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    const EstadoJuego* options = EstadoJuego::estadoJuego.get();
    // A game scene opened directly (no options chosen in the menu) starts without the intro.
    skipIntro = !options || options->skipIntro;
    LoadingBehaviour::Disable(3.0f);
    if (engine::GameObject* camera = mCamera.get()) {
        if (auto* c = camera->getComponent<engine::Camera>()) {
            const bool extreme = options && options->dificultad == EstadoJuego::Dificultad::Extrema;
            // Extrema shortens the sight to 5.5; the other difficulties, and a scene opened
            // without options, get 60.
            c->farClipPlane = extreme ? 5.5f : 60.0f;
            if (extreme) c->clearFlags = engine::CameraClearFlags::SolidColor;
        }
    }
    if (skipIntro) {
        // The player takes control when it starts, in this same first frame.
        if (Jugador* player = Jugador::find()) player->playWithoutIntro = true;
        // Must come after playWithoutIntro is set, because OnEndAnimation reads that flag to
        // decide whether to notify the player.
        OnEndAnimation();
    } else {
        if (mCamera) mCamera->setActive(true);
        if (intro) intro->play("animacion_inicio");
    }
}

void StartAnimationBehaviour::CarEngine() {
    cue("startcinematic_carengine");
}
void StartAnimationBehaviour::OpenCar() {
    cue("startcinematic_car_open_door");
}
void StartAnimationBehaviour::CloseCar() {
    cue("startcinematic_car_close_door");
}
void StartAnimationBehaviour::OpenFence() {
    cue("startcinematic_fence_open");
}
void StartAnimationBehaviour::CloseFence() {
    cue("startcinematic_fence_close");
}
void StartAnimationBehaviour::Step(int step) {
    // The number becomes the end of the cue's name: Step(2) plays "startcinematic_step2".
    cue("startcinematic_step" + std::to_string(step));
}

void StartAnimationBehaviour::OnEndAnimation() {
    // The end can be asked for by the skip as well as by the clip; a second pass would start the
    // playlist and the notice again.
    if (ended) return;
    ended = true;
    if (mCamera) mCamera->setActive(false);
    if (engine::Animation* clip = intro.get()) {
        // Forces the clip's final pose even if it never ran, as when the intro is skipped. Playing
        // makes the state current, a normalized time of 1 moves it to the end, and sample()
        // applies that pose now; disabling comes last, so the pose is in place before the
        // component stops.
        clip->play("animacion_inicio");
        if (engine::AnimationState* s = clip->state("animacion_inicio")) s->setNormalizedTime(1.0f);
        clip->sample();
        clip->setEnabled(false);
    }
    // Only a player waiting for the intro is told that it is over; one flagged playWithoutIntro
    // takes control in its own start.
    if (Jugador* player = Jugador::find(); player && !player->playWithoutIntro)
        player->OnEndStartAnimation();
    // The count is tested first because controller 0 is only there when at least one playlist
    // controller exists.
    if (engine::AudioManager* a = engine::AudioManager::current();
        a && a->playlistControllerCount() > 0)
        a->playlistController(0).start("Game");
    if (avisoInicial) avisoInicial->Activar();
}

void StartAnimationBehaviour::describe(engine::Describe<StartAnimationBehaviour>& d) {
    d.doc("the intro cinematic of the game scene, or its end at once when skipped");
    d.field(ENGINE_MEMBER(mCamera)).doc("the intro camera");
    d.field(ENGINE_MEMBER(intro)).doc("the clip list holding animacion_inicio");
    d.field(ENGINE_MEMBER(avisoInicial)).doc("the first notice of the game");
    d.field(ENGINE_MEMBER(skipIntro)).state().doc("the player chose to skip the intro");
    d.field(ENGINE_MEMBER(ended)).state().doc("the intro is over");
    d.method(ENGINE_MEMBER(CarEngine));
    d.method(ENGINE_MEMBER(OpenCar));
    d.method(ENGINE_MEMBER(CloseCar));
    d.method(ENGINE_MEMBER(OpenFence));
    d.method(ENGINE_MEMBER(CloseFence));
    d.method(ENGINE_MEMBER(Step)).doc("a footstep cue by number");
    d.method(ENGINE_MEMBER(OnEndAnimation)).doc("ends the intro: control, music, first notice");
}

} // namespace game
