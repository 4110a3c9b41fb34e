// The player's capture, night, wake-up and lose flow, and the scripted moves.
#include "player/Jugador.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "characters/FastHide.h"
#include "characters/VorhaskBehaviour.h"
#include "effects/CustomAmbientAudio.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/Adverts.h"
#include "engine/services/Analytics.h"
#include "engine/tween/Tween.h"
#include "game/EstadoEscena.h"
#include "game/EstadoJuego.h"
#include "game/GameSceneController.h"
#include "game/VariablesGlobales.h"
#include "player/Cartera.h"
#include "player/Joystick.h"
#include "player/ObjetosEnMano.h"
#include "player/Parpadeo.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRagDoll.h"
#include "puzzles/PuzzlesManager.h"
#include "ui/SimpleCamController.h"
#include "ui/UI_Canvas.h"
#include "world/BotonPuertaGaraje.h"
#include "world/PolaroidItemBehaviour.h"
#include "world/ShotgunEntranceBehaviour.h"

namespace game {

namespace {

// Takes the player through captures, nights, waking and losing, and through scripted moves that
// run as coroutines. A capture leads through the body's fall to EndRagdoll and endOfCapture, then
// to SpawnInAnAvailableRoom or PerderElJuego, with the extra-life window as a possible stop
// between them. The window, roof, branch, cage and photograph moves take control away, note
// captures_, wait, and return control through handBack, which refuses if a capture came meanwhile.
// Other objects may vanish during a wait, so those moves hold them as Refs and test them again
// afterwards.
engine::AudioManager* audio() {
    return engine::AudioManager::current();
}

// With no current audio manager the cue is simply dropped, so callers need no check of their own.
void play(std::string_view cue) {
    if (engine::AudioManager* a = audio()) a->playCue(cue);
}

void stopChase() {
    if (engine::AudioManager* a = audio()) a->stopCue("chase");
}

void showBlood(bool shown) {
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) UI_Canvas::setShown(ui->sangre, shown);
}

// The camera animator plays one of its states from the start (enabled and rebound first).
void playCameraState(engine::Animator* a, std::string_view state) {
    if (!a) return;
    // enterFromWindow and jumpFromBranch switch this animator off around their own camera
    // placement, so it has to be enabled again before a state can run.
    a->setEnabled(true);
    a->rebind();
    if (a->hasState(state))
        a->play(state, 0.0f);
    else
        engine::Log::warning("the camera animator has no state \"{}\"", state);
}

// Hands the tween back, so a caller can either let it run on its own or co_await it in the same
// expression.
engine::Tween linear(engine::Tween t) {
    t.setEase(engine::Ease::Linear);
    return t;
}

} // namespace

Jugador* Jugador::find() {
    engine::Engine* e = engine::Engine::tryGet();
    if (!e) return nullptr;
    // Many things ask every frame; a walk over the farm's objects each time cost a few per
    // cent of a frame. A player that has not woken yet (inactive since loading) is looked for.
    engine::Scene& active = e->scenes().activeScene();
    // The cached player counts only while it belongs to the active scene. After a scene change the
    // Ref may still lead to a player elsewhere, and then the active scene is searched instead.
    if (Jugador* awake = awakePlayer.get(); awake && &awake->gameObject().scene() == &active)
        return awake;
    return active.findFirst<Jugador>(true);
}

bool Jugador::ExtraLifeAdvertReady() {
    return AdsManager::rewardedReady();
}

// The rig is the object that carries SimpleCamController. It is looked up afresh on each call and
// may be null, so callers test it; routines that wait keep the result in a Ref.
engine::Transform* Jugador::rig() const {
    return SimpleCamController::instance ? &SimpleCamController::instance->transform() : nullptr;
}

void Jugador::awake() {
    // An eyelid effect set in the scene wins; the search only fills the gap.
    if (!parpadeo) parpadeo = gameObject().scene().findFirst<Parpadeo>(true);
}

// The order is body, rig, look angles. The rig copies the body's new forward and the eye position,
// and OnFixEuler receives the body's final angles. Placed before the body, the rig would face the
// way the body stood in the scene file.
void Jugador::start() {
    if (startTransform) {
        transform().setPosition(startTransform->position());
        transform().setForward(startTransform->forward());
    }
    PlayerMovement* movement = PlayerMovement::instance.get();
    if (engine::Transform* r = rig(); r && movement && movement->eyesTrans) {
        r->setParent(nullptr);
        r->setPosition(movement->eyesTrans->position());
        r->setForward(transform().forward());
    }
    if (SimpleCamController::instance)
        SimpleCamController::instance->OnFixEuler(transform().eulerAngles());
    startRoutine(beginGame());
}

engine::Routine Jugador::beginGame() {
    // The movement switches itself on when it starts; the intro takes control after that.
    const bool movementStarting =
        PlayerMovement::instance && !PlayerMovement::instance->hasStarted();
    // The frame is spent only if the movement has yet to start. Without it, the movement's own
    // start would run after the lines below and switch control on again under the intro.
    if (movementStarting) co_await engine::nextFrame();
    controlsShown(false);
    movimiento_estado(false);
    // The intro cinematic calls OnEndStartAnimation when it ends.
    if (playWithoutIntro) OnEndStartAnimation();
}

void Jugador::update() {
    if (!gravedad) return;
    // The fall has a constant speed and does not accelerate: at 9 m/s, a frame of 0.02 s lowers
    // the player by 0.18 m. An active character controller does the moving when there is one;
    // otherwise the transform is shifted directly along the world's vertical.
    const glm::vec3 fall{0.0f, -gravedad_fuerza * engine::gameTime().deltaTime(), 0.0f};
    if (auto* cc = getComponent<engine::CharacterController>(); cc && cc->isActiveAndEnabled())
        cc->move(fall);
    else
        transform().translate(fall, engine::Space::World);
}

void Jugador::controlsShown(bool shown) {
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) ui->estado_ui_de_movimiento(shown);
}

// Switches walking and looking together. The look is set before the early return, so it still
// follows `estado` in a scene without a PlayerMovement. This changes canControl and canLook but
// not canMove, which the scripted moves must handle themselves.
void Jugador::movimiento_estado(bool estado) {
    PlayerMovement* movement = PlayerMovement::instance.get();
    if (movement) movement->canControl = estado;
    if (SimpleCamController::instance) SimpleCamController::instance->canLook = estado;
    if (!movement) return;
    if (estado) {
        movement->StartFootSteps();
    } else {
        movement->StopFootSteps();
        // The movement's own joystick is preferred and the global one is the fallback. The reset
        // drops the current input, so a stick held as control goes away does not keep its last
        // direction.
        if (Joystick* j = movement->joystick ? movement->joystick.get() : Joystick::instance.get())
            j->Reset();
    }
}

bool Jugador::handBack(int capturesAtStart) {
    // Both tests are needed. `muerto` catches a capture still going on, and the count catches one
    // that has already ended in a wake-up, when `muerto` is false again. If a move began at
    // captures_ 2 and the player was caught and woken meanwhile, the count is 3, so the old move
    // returns false and leaves control to the waking routine.
    if (muerto || captures_ != capturesAtStart) return false;
    movimiento_estado(true);
    controlsShown(true);
    return true;
}

void Jugador::Morir(bool) {
    movimiento_estado(false);
    if (SimpleCamController::instance) SimpleCamController::instance->LookVorhask();
    controlsShown(false);
    // From here handBack refuses, so a scripted move that finishes during the capture cannot give
    // control back. SpawnInAnAvailableRoom clears the flag on waking; PerderElJuego sets it again
    // and leaves it on.
    muerto = true;
    // Nothing to guide to while caught.
    if (PuzzlesManager* registry = PuzzlesManager::instance.get()) registry->OnDisableItemBooster();
}

void Jugador::OnEndStartAnimation() {
    movimiento_estado(true);
    controlsShown(true);
    // Play begins with the loaded shotgun in hand once the hands and the shotgun exist.
}

void Jugador::OnEntranceComplete() {
    // Set even when there is no puzzle registry. enterFromWindow reads this flag, so the front
    // door is forced open only while the entrance is still incomplete.
    entranceCompleted = true;
    if (PuzzlesManager* registry = PuzzlesManager::instance.get())
        registry->OnCompletePuzzle(PUZZLE_TYPE::ACCESO_CASA);
}

// The common path for the butcher, the pig and the bathtub. `caught_` lets one capture through at
// a time, and raising captures_ makes scripted moves already running fail their handBack check.
// The bathtub brings neither scream nor blood; for the other two, blood also depends on the global
// setting.
void Jugador::capture(DieReason reason) {
    // A second blow or fall while the first capture plays out is the same capture.
    if (caught_) return;
    caught_ = true;
    ++captures_;
    // Morir is described as the step just before the butcher catches the player, so a butcher
    // capture does not run it again here. The other reasons get their loss of control at this
    // point.
    if (reason != DieReason::VORHASK) Morir(false);
    stopChase();
    if (reason == DieReason::VORHASK) {
        play("player_scream");
        if (VariablesGlobales::blood) showBlood(true);
    } else if (reason == DieReason::PIG) {
        if (VariablesGlobales::blood) showBlood(true);
        play("player_scream");
    }
    // The rig rides the falling head, whose scale it takes; its own comes back on waking.
    if (engine::Transform* r = rig(); r && !r->parent()) rigScale_ = r->localScale();
    // The hands are emptied and the held object dropped here once the hands exist.
    if (PlayerRagDoll* body = ragdoll.get()) {
        body->OnDie(reason);
    } else {
        // With no body there is no fall whose end could be reported, so EndRagdoll is called at
        // once. Otherwise the night would not be counted and the player would neither wake nor
        // lose.
        engine::Log::warning("the player has no falling body; the capture goes on without a fall");
        EndRagdoll();
    }
}

void Jugador::OnHitMoment() {
    capture(DieReason::VORHASK);
}

void Jugador::OnReceivePigAttack() {
    capture(DieReason::PIG);
}

void Jugador::OnfallBaniera() {
    capture(DieReason::BANIERA);
}

void Jugador::EndRagdoll() {
    // The rest needs waits, so it runs as a routine and the caller gets control back straight
    // away.
    startRoutine(endOfCapture());
}

engine::Routine Jugador::endOfCapture() {
    stopChase();
    // The night is counted before the wait, so that no pointer to the scene state outlives it.
    const bool lastNight = [this] {
        EstadoEscena* nights = EstadoEscena::estadoEscena.get();
        if (!nights) {
            engine::Log::warning("no scene state counts the nights; this capture is the last");
            return true;
        }
        // The night is added before the lives are checked, so the answer already includes this
        // capture. It is counted even when testGameover forces the result.
        nights->AddNight();
        return nights->SinVidas() || testGameover;
    }();
    CustomAmbientAudio::FadeOutAll(gameObject().scene());
    co_await engine::wait(lastNight ? 2.0f : 3.5f);
    if (lastNight) {
        // The extra life is offered only if it is unused, an advert is ready and a controller
        // exists to show the window. This routine then ends without waking or losing; the choice
        // comes back through OnGetExtraLife or OnCancelExtraLife.
        if (!extraLifeUsed && ExtraLifeAdvertReady() && GameSceneController::instance)
            GameSceneController::instance->ShowExtraLifeWindow();
        else
            PerderElJuego();
        co_return;
    }
    AnalyticsManager::OnDayOver();
    startRoutine(SpawnInAnAvailableRoom());
}

engine::Routine Jugador::SpawnInAnAvailableRoom() {
    // Every police officer's addons are hidden here once the officers exist.
    std::vector<int> free;
    // Gathers the indices of unused rooms, so the draw below picks a place in `free`, not a room
    // number. With four rooms of which 0 and 2 are used, `free` is {1, 3}, and a draw of 1 means
    // room 3.
    for (int i = 0; i < static_cast<int>(spawnRooms.size()); ++i)
        if (!spawnRooms[static_cast<std::size_t>(i)].used) free.push_back(i);
    if (!free.empty())
        lastRoomIndex_ = free[static_cast<std::size_t>(
            engine::random().range(0, static_cast<int>(free.size())))];
    // When the rooms have run out, no draw takes place and lastRoomIndex_ keeps its value, so the
    // player wakes in the previous room again. It is -1 until a first draw, which sends a scene
    // without rooms to the start point below.
    if (lastRoomIndex_ >= 0 && lastRoomIndex_ < static_cast<int>(spawnRooms.size())) {
        RespawnRoom& room = spawnRooms[static_cast<std::size_t>(lastRoomIndex_)];
        // `room` is a reference, so the mark stays in spawnRooms and keeps the room out of later
        // draws. `lastRoom` is a copy made after the mark.
        room.used = true;
        lastRoom = room;
    } else {
        // A scene without wake-up rooms wakes the player at the start of the game.
        engine::Log::warning("the scene has no wake-up room; the player wakes at the start");
        lastRoom = RespawnRoom{"start", startTransform, true};
    }

    if (ragdoll) ragdoll->RestoreRagDoll();
    transform().setParent(nullptr);
    isHidden = false;
    muerto = false;
    // Cleared before the waits below, so a new capture is accepted while the eyes are still
    // opening. The count is noted right after, and such a capture then keeps this older routine
    // from handing control back.
    caught_ = false;
    const int capturesAtStart = captures_;

    // A capture right after waking can bring the routine here again while the earlier 4 s hide is
    // pending: without a falling body only 3.5 s pass between capture and waking. The old call is
    // cancelled so that it cannot cut the new display short.
    cancelInvoke("desactivar_hora");
    invoke("sonido_hora", 1.2f, [this] { sonido_hora(); });
    invoke("desactivar_hora", 4.0f, [this] { desactivar_hora(); });

    // The butcher is reset; the pig too once it exists.
    if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get()) butcher->ResetVorhask();
    if (engine::Transform* r = rig()) {
        // The rig may still hang on the fallen head. It is detached first because rigScale_ was
        // saved while it had no parent; under the head, the same local scale would give a
        // different size.
        r->setParent(nullptr);
        r->setLocalScale(rigScale_);
    }
    InitializePlayerOnRespawnZone(lastRoom);

    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) {
        if (ui->hora) {
            ui->hora->setActive(false); // shown anew, so the label reads the new night
            ui->hora->setActive(true);
        }
        UI_Canvas::setShown(ui->sangre, false);
    }

    if (engine::Animator* a = camara_animator.get()) {
        // Clears any turn left on the animator's first child before the waking state starts. The
        // count is checked because there may be no child to fetch.
        if (a->transform().childCount() > 0)
            a->transform().child(0)->setLocalEulerAngles({0, 0, 0});
        playCameraState(a, "Examinar");
    }

    if (parpadeo) {
        // Control stays off until the eyelid routine has finished. Without an eyelid effect only
        // the quarter second below separates placing the player from handing control back.
        const engine::RoutineHandle blink = parpadeo->Parpadeo2();
        co_await engine::waitFor(blink);
    }
    co_await engine::wait(0.25f);

    if (SimpleCamController* look = SimpleCamController::instance.get()) {
        engine::Transform* parent =
            camara_animator ? camara_animator->transform().parent() : nullptr;
        // Gives the look controller its angles before handBack lets the player look around. They
        // come from the animator's parent, or from the controller itself when there is no animator
        // or parent.
        look->OnFixEuler(parent ? parent->eulerAngles() : look->transform().eulerAngles());
    }
    handBack(capturesAtStart);
}

// Places the body, stands it up and only then reads the eyes for the rig, so the camera gets the
// eye position of the new place and posture. A room without a position leaves the body where it
// is, but the remaining steps still run.
void Jugador::InitializePlayerOnRespawnZone(const RespawnRoom& room) {
    if (room.position) {
        transform().setPosition(room.position->position());
        transform().setForward(room.position->forward());
    }
    PlayerMovement* movement = PlayerMovement::instance.get();
    if (movement) movement->UpdateStandUp(true);
    if (engine::Transform* r = rig(); r && movement && movement->eyesTrans) {
        r->setPosition(movement->eyesTrans->position());
        r->setForward(movement->eyesTrans->forward());
    }
    // Only canMove is restored here; canLook and canControl stay off until handBack at the end of
    // the waking. A scripted move cut short by a capture does not restore canMove itself, so
    // waking has to.
    if (SimpleCamController::instance) SimpleCamController::instance->canMove = true;
    // Enabled after the body has been moved, so the capsule comes back at the wake-up place.
    // jumpToRoof switches it off, and a capture may arrive before the landing.
    if (auto* capsule = getComponent<engine::CharacterController>()) capsule->setEnabled(true);
}

void Jugador::sonido_hora() {
    play("new_hour");
}

void Jugador::desactivar_hora() {
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) UI_Canvas::setShown(ui->hora, false);
}

void Jugador::OnGetExtraLife() {
    // Set before waking, so a later last night goes straight to PerderElJuego without a second
    // offer. The wake-up skips endOfCapture, which has already counted this night.
    extraLifeUsed = true;
    AnalyticsManager::OnExtraDayAdded();
    startRoutine(SpawnInAnAvailableRoom());
}

void Jugador::OnCancelExtraLife() {
    PerderElJuego();
}

void Jugador::PerderElJuego() {
    // The last night and a refused extra life both end here. With the flag set, handBack stays
    // refused for any scripted move still running, so control cannot return during the game-over
    // sequence.
    muerto = true;
    if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get())
        butcher->gameObject().setActive(false);
    showBlood(false);
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) ui->estado_ui_escondido(false);
    controlsShown(false);
    play("Suspense_4");
    if (SimpleCamController::instance) SimpleCamController::instance->gameObject().setActive(false);
    // One draw picks both the name and the sequence: with the default names, 2 gives PIG_EATS_YOU
    // and gameover3Scene. The draw has to stay within 0 to 3 because `scenes` has four entries.
    // The name list can be edited to a shorter one, so it is checked separately and falls back to
    // an empty name.
    const int chosen = engine::random().range(0, 4);
    const std::size_t i = static_cast<std::size_t>(chosen);
    gameOverName = i < gameoversNames.size() ? gameoversNames[i] : std::string();
    AnalyticsManager::OnGameOver();
    const engine::Ref<engine::GameObject>* scenes[] = {&gameoverScene, &gameover2Scene,
                                                       &gameover3Scene, &gameover4Scene};
    if (engine::GameObject* sequence = scenes[i]->get())
        sequence->setActive(true);
    else
        engine::Log::warning("no game-over sequence \"{}\" in the scene", gameOverName);
}

glm::vec3 Jugador::posicion_para_la_persecucion() const {
    // Looks for a floor up to 2 units below the player, on the two agent layers only, so other
    // colliders do not count.
    engine::QueryFilter filter;
    filter.layers = engine::LayerMask::getMask({"PisoAgente", "PisoAgenteFantasma"});
    const auto hit =
        engine::Physics::raycast(transform().position(), {0.0f, -1.0f, 0.0f}, 2.0f, filter);
    // With no such floor in reach the result is the point (0, 0, 0).
    if (!hit) return glm::vec3(0.0f);
    // On the PisoAgenteFantasma layer the answer is the floor object's own position, not the point
    // under the player. Wherever the player stands on such a floor, the chase gets the same spot.
    if (hit->collider->gameObject().layer() == engine::Layers::nameToLayer("PisoAgenteFantasma"))
        return hit->collider->transform().position();
    return hit->point;
}

// ---- scripted moves

void Jugador::OnEnterFromWindow() {
    movimiento_estado(false);
    controlsShown(false);
    startRoutine(enterFromWindow());
}

engine::Routine Jugador::enterFromWindow() {
    const int capturesAtStart = captures_;
    // The rig, its animator and the look are other objects: held as Refs, checked after waits.
    const engine::Ref<engine::Transform> r = rig();
    const engine::Ref<engine::Animator> a = camara_animator;
    const engine::Ref<SimpleCamController> look = SimpleCamController::instance;
    if (r) r->setParent(nullptr);
    if (a && windowStartTransform) {
        // The camera's world pose is saved before the body and the rig go to the end of the climb,
        // and written back afterwards. The view therefore does not jump with them, and the 0.35 s
        // tween starts from where the player was looking.
        const glm::vec3 camPos = a->transform().position();
        const glm::vec3 camEuler = a->transform().eulerAngles();
        if (windowPlayerEndPosition) {
            transform().setPosition(windowPlayerEndPosition->position());
            transform().setForward(windowPlayerEndPosition->forward());
        }
        if (r && windowEndTransform) {
            r->setPosition(windowEndTransform->position());
            r->setEulerAngles(windowEndTransform->eulerAngles());
        }
        // Off before the pose is written: a running animator would set its own pose over it and
        // over the tween. playCameraState enables it again after the tween's time has passed.
        a->setEnabled(false);
        a->transform().setPosition(camPos);
        a->transform().setEulerAngles(camEuler);
        if (look) look->canMove = false;
        linear(engine::tween::move(a->transform(), windowStartTransform->position(), 0.35f));
        linear(engine::tween::rotate(a->transform(), windowStartTransform->eulerAngles(), 0.35f));
        co_await engine::wait(0.35f);
        playCameraState(a.get(), "Entrada");
        co_await engine::wait(7.5f);
    } else {
        engine::Log::warning("the window entrance needs the camera animator and its start point");
    }
    if (PlayerMovement::instance) PlayerMovement::instance->UpdateStandUp(true);
    if (look) {
        engine::Transform* parent = a ? a->transform().parent() : nullptr;
        look->OnFixEuler(parent ? parent->eulerAngles() : look->transform().eulerAngles());
        look->canMove = true;
    }
    // The window is gone for good once climbed through: a capture during the climb still
    // leaves the way in open, and the front door is forced open from inside.
    if (!entranceCompleted) {
        if (ShotgunDoorEntrance* door = ShotgunDoorEntrance::instance.get())
            door->OnForceOpenDoor();
        OnEntranceComplete();
    }
    handBack(capturesAtStart);
}

void Jugador::JumpToRoof(engine::Transform& startPoint, engine::Transform& endPoint) {
    movimiento_estado(false);
    controlsShown(false);
    // The points arrive as references but go on as pointers that become Refs in the routine. A
    // plain reference would dangle if a point were destroyed during the jump.
    startRoutine(jumpToRoof(&startPoint, &endPoint));
}

engine::Routine Jugador::jumpToRoof(engine::Ref<engine::Transform> startPoint,
                                    engine::Ref<engine::Transform> endPoint) {
    const int capturesAtStart = captures_;
    // Everything but this component may be destroyed while the jump waits (the rig, the look,
    // the movement, the capsule, the two points): each is a Ref, checked after every wait.
    const engine::Ref<engine::Transform> r = rig();
    const engine::Ref<SimpleCamController> look = SimpleCamController::instance;
    const engine::Ref<PlayerMovement> movement = PlayerMovement::instance;
    const engine::Ref<engine::CharacterController> capsule =
        getComponent<engine::CharacterController>();
    if (r) r->setParent(nullptr);
    if (look) look->canLook = look->canMove = false;
    if (movement) movement->canControl = false;
    // The body is about to be set on the roof directly, so the capsule is off until the landing
    // and enabled again near the end.
    if (capsule) capsule->setEnabled(false);
    if (movement && !movement->standup) movement->UpdateStandUp(true);
    if (!startPoint || !endPoint || !r) co_return;
    // The body goes to the roof at once, while the detached rig travels separately: 0.4 s to the
    // start point, then a 1 s leap. That way the eye position the leap aims at is already the one
    // on the roof.
    transform().setPosition(endPoint->position());
    transform().setEulerAngles(endPoint->eulerAngles());
    linear(engine::tween::rotate(*r, startPoint->eulerAngles(), 0.4f));
    // The turn above lasts the same 0.4 s, so waiting for the move alone covers both.
    co_await linear(engine::tween::move(*r, startPoint->position(), 0.4f));
    // Without the rig or the roof point the flight is skipped; the landing still happens.
    if (r && endPoint) {
        // Read after the wait, as the movement or its eyes may be gone by then; the body's
        // position serves as the target instead.
        const glm::vec3 eyes = movement && movement->eyesTrans ? movement->eyesTrans->position()
                                                               : transform().position();
        linear(engine::tween::jump(*r, eyes, 0.75f, 1, 1.0f));
        co_await linear(engine::tween::rotate(*r, endPoint->eulerAngles(), 1.0f));
    }
    play("jump_window");
    if (Joystick::instance) Joystick::instance->Reset();
    // Sets the rig exactly on the eyes, which also covers a flight that was skipped. The look
    // angles below are read from the rig, so this has to come first.
    if (r && movement && movement->eyesTrans) {
        r->setPosition(movement->eyesTrans->position());
        r->setForward(movement->eyesTrans->forward());
    }
    if (look && r) look->OnFixEuler(r->eulerAngles());
    if (movement) movement->UpdateStandUp(true);
    if (capsule) capsule->setEnabled(true);
    // handBack restores canLook through movimiento_estado but not canMove, which was switched off
    // at the start. Both are raised only if it succeeds; after a capture that is left to the
    // waking routine.
    if (handBack(capturesAtStart) && look) look->canLook = look->canMove = true;
}

void Jugador::JumpFromBranch(engine::Transform& startPoint, engine::Transform& endPoint) {
    movimiento_estado(false);
    controlsShown(false);
    startRoutine(jumpFromBranch(&startPoint, &endPoint));
}

engine::Routine Jugador::jumpFromBranch(engine::Ref<engine::Transform> startPoint,
                                        engine::Ref<engine::Transform> endPoint) {
    const int capturesAtStart = captures_;
    // As in the roof jump: other objects are Refs, checked after every wait.
    const engine::Ref<engine::Transform> r = rig();
    const engine::Ref<SimpleCamController> look = SimpleCamController::instance;
    const engine::Ref<PlayerMovement> movement = PlayerMovement::instance;
    const engine::Ref<engine::Animator> a = camara_animator;
    if (r) r->setParent(nullptr);
    if (look) look->canLook = look->canMove = false;
    if (movement) movement->canControl = false;
    // The posture is lowered for the way down and raised again at the landing; the test avoids a
    // second change for a player already down.
    if (movement && movement->standup) movement->UpdateStandUp(false);
    if (!startPoint || !endPoint || !r) co_return;
    linear(engine::tween::move(*r, startPoint->position(), 0.45f));
    // Only the 0.3 s turn is awaited. The 0.45 s move runs on for about another 0.15 s while the
    // camera state is already starting.
    co_await linear(engine::tween::rotate(*r, startPoint->eulerAngles(), 0.3f));
    playCameraState(a.get(), "SalirTejado");
    co_await engine::wait(3.5f);
    play("land_jump");
    if (a) {
        // The animator is stopped before its local pose is zeroed, or it would write the pose of
        // its last state back. At zero the camera sits exactly on its parent again.
        a->setEnabled(false);
        a->transform().setLocalPosition({0, 0, 0});
        a->transform().setLocalEulerAngles({0, 0, 0});
    }
    if (Joystick::instance) Joystick::instance->Reset();
    // Unlike the roof jump, the body moves only now, after the camera's way down. The eyes are
    // read after this, so the rig follows to the landing point.
    if (endPoint) {
        transform().setPosition(endPoint->position());
        transform().setEulerAngles(endPoint->eulerAngles());
    } else {
        engine::Log::warning("the branch jump's landing point is gone; the player lands in place");
    }
    if (r && movement && movement->eyesTrans) r->setPosition(movement->eyesTrans->position());
    if (look) look->OnFixEuler(transform().eulerAngles());
    if (movement) movement->UpdateStandUp(true);
    if (handBack(capturesAtStart) && look) look->canLook = look->canMove = true;
}

void Jugador::PlayCageAnimation() {
    // Whether the quick-hide button was up is noted before the controls go off (which hide it),
    // so that it can come back after the cutscene.
    UI_Canvas* ui = UI_Canvas::ui_canvas.get();
    const bool hideWasShown = ui && ui->esconderse && ui->esconderse->activeSelf();
    movimiento_estado(false);
    controlsShown(false);
    startRoutine(cageCutscene(hideWasShown));
}

engine::Routine Jugador::cageCutscene(bool hideWasShown) {
    const int capturesAtStart = captures_;
    // The girl's state decides the wait and whether she walks out once she exists; until then
    // she counts as alive and the cutscene runs its whole length.
    // The look, the camera animator, the heads-up display and the cutscene are other objects:
    // held as Refs and checked after every wait.
    const engine::Ref<SimpleCamController> look = SimpleCamController::instance;
    const engine::Ref<engine::Animator> a = camara_animator;
    const engine::Ref<UI_Canvas> ui = UI_Canvas::ui_canvas;
    if (engine::Transform* r = rig()) r->setParent(nullptr);
    if (ui) ui->HideFastHiddingUI();
    glm::vec3 camPos{0.0f}, camEuler{0.0f};
    if (a) {
        // The world pose is kept so that the camera can glide back to this very view after the
        // cutscene.
        camPos = a->transform().position();
        camEuler = a->transform().eulerAngles();
    }
    if (look) look->canLook = look->canMove = false;
    // The camera animator's own pose would hold the camera at the rig: it rests meanwhile.
    if (a) a->setEnabled(false);
    if (a && cageCutSceneRefTransform) {
        linear(engine::tween::move(a->transform(), cageCutSceneRefTransform->position(), 0.25f));
        linear(
            engine::tween::rotate(a->transform(), cageCutSceneRefTransform->eulerAngles(), 0.25f));
    }
    co_await engine::wait(0.25f);
    if (const engine::Ref<engine::PlayableDirector> cutscene = cageAnimation) {
        cutscene->gameObject().setActive(true);
        cutscene->play();
        // The director may be destroyed during this wait, so its Ref is tested again before its
        // object is switched off.
        co_await engine::wait(cutscene->duration());
        if (cutscene) cutscene->gameObject().setActive(false);
    }
    if (a) {
        // The opening in reverse, from the cutscene's view to the saved pose in 0.25 s. The
        // animator is enabled only after the wait below, because it would pull the camera away
        // from the tween.
        linear(engine::tween::move(a->transform(), camPos, 0.25f));
        linear(engine::tween::rotate(a->transform(), camEuler, 0.25f));
    }
    co_await engine::wait(0.25f);
    if (a) a->setEnabled(true);
    if (PlayerMovement::instance) PlayerMovement::instance->UpdateStandUp(true);
    if (!muerto) {
        if (look) look->canLook = look->canMove = true;
        handBack(capturesAtStart);
        if (hideWasShown && ui) ui->ShowFastHiddingUI();
    }
    // Whether or not the player was caught meanwhile, the garage door stands open now: the
    // button left it "opening" so that nothing else would move it during the cutscene.
    if (engine::Engine* e = engine::Engine::tryGet())
        if (BotonPuertaGaraje* button = e->scenes().activeScene().findFirst<BotonPuertaGaraje>())
            if (ContainerBehaviour* garage = button->door.get())
                garage->state = ContainerBehaviour::containerState::OPENED;
}

void Jugador::OnTakePicture() {
    startRoutine(takePicture());
}

engine::Routine Jugador::takePicture() {
    const int capturesAtStart = captures_;
    const Cartera* c = Cartera::cartera.get();
    // The cast gives null for empty hands and for any other held object. The routine then ends
    // before it has taken control away, so there is nothing to undo.
    const engine::Ref<PolaroidItemBehaviour> camera(
        c ? dynamic_cast<PolaroidItemBehaviour*>(c->objeto_en_mano.get()) : nullptr);
    if (!camera) co_return;
    const engine::Ref<SimpleCamController> look = SimpleCamController::instance;
    // isUsing is lowered again once the shots are over, while isUsed stays raised for the rest of
    // this routine.
    camera->isUsing = camera->isUsed = true;
    ObjetosEnMano::activar_elemento(&camera->gameObject(), camera->modelo(),
                                    "E_Hand_polaroid_fotografiar");
    movimiento_estado(false);
    if (look) look->canLook = look->canMove = false;
    co_await engine::wait(0.2f);
    // Two shots of 2.4 s each after the 0.2 s lead: isUsing stays raised for 5 s in all. The audio
    // manager is fetched anew for each shot because a wait lies between them.
    for (int shot = 0; shot < 2; ++shot) {
        if (engine::AudioManager* audio = engine::AudioManager::current())
            audio->playCue("take_photo");
        co_await engine::wait(2.4f);
    }
    if (camera) camera->isUsing = false;
    co_await engine::wait(0.25f);
    if (!camera) co_return;
    camera->accion_secundaria(false);
    co_await engine::wait(0.1f);
    if (!camera) co_return;
    if (PolaroidPicture* picture = camera->picture.get()) {
        // The photograph's object is made active before its action runs on it.
        picture->gameObject().setActive(true);
        picture->accion_general();
    }
    if (handBack(capturesAtStart) && look) look->canLook = look->canMove = true;
}

void Jugador::lerp(engine::Ref<engine::Transform> posicion_final, float smoothTime) {
    // Only one smooth move runs at a time: a new call ends the earlier routine, which then never
    // reaches its own return of control. The new routine gives control back when it ends.
    if (mover) stopRoutine(mover);
    mover = startRoutine(smoothMove(posicion_final, smoothTime));
}

engine::Routine Jugador::smoothMove(engine::Ref<engine::Transform> target, float seconds) {
    // Checked before control is taken away, so a missing end point leaves the player able to move.
    if (!target) {
        engine::Log::warning("the smooth move has no end point");
        co_return;
    }
    if (PlayerMovement::instance) PlayerMovement::instance->canControl = false;
    // Stopping the earlier routine does not by itself end the tween it had started. Without this,
    // two tweens could pull the body towards different places.
    engine::tween::kill(transform());
    const int capturesAtStart = captures_;
    // The target's position is read once at the start, so a target that moves later is not
    // followed, and one destroyed during the move does no harm.
    co_await linear(engine::tween::move(transform(), target->position(), seconds));
    // After a capture during the move only waking gives control back: the move may end while
    // the eyes are still opening, when `muerto` is already off.
    if (!muerto && captures_ == capturesAtStart && PlayerMovement::instance)
        PlayerMovement::instance->canControl = true;
}

// Tells the engine the members' names, notes and limits. The state() mark goes on values that
// change during play, such as `muerto` and `lastRoom`, apart from the references and switches set
// up in the scene.
void Jugador::describe(engine::Describe<Jugador>& d) {
    d.doc("the player's life in a game: start, captures, nights, waking up and losing");
    // Ties the class to the Ref that find() reads first, which is what spares it a search through
    // the scene.
    d.singleton(&awakePlayer);
    d.field(ENGINE_MEMBER(spawnRooms)).doc("the rooms where the player may wake up");
    d.field(ENGINE_MEMBER(startTransform)).doc("where a new game starts");
    d.field(ENGINE_MEMBER(windowEndTransform)).doc("the camera at the window entrance's end");
    d.field(ENGINE_MEMBER(windowStartTransform)).doc("the camera at the window entrance's start");
    d.field(ENGINE_MEMBER(isHidden)).state().doc("inside a hiding place");
    d.field(ENGINE_MEMBER(currentFastHidding))
        .state()
        .doc("the last hiding spot the player stood at; the butcher's attack clears it");
    d.field(ENGINE_MEMBER(cam)).doc("the player's camera");
    d.field(ENGINE_MEMBER(camara_animator)).doc("the camera's animator (its first child)");
    d.field(ENGINE_MEMBER(muerto)).state().doc("caught and not awake yet, or lost");
    d.field(ENGINE_MEMBER(gravedad)).doc("scene switch: the player falls all the time");
    // The lower limit is 0 because update() negates the value: a negative speed would lift the
    // player. There is no upper limit.
    d.field(ENGINE_MEMBER(gravedad_fuerza))
        .unit("m/s")
        .range(0, std::nullopt)
        .doc("falling speed while gravedad is on");
    d.field(ENGINE_MEMBER(parpadeo)).doc("the eyelid effect; found in the scene when not set");
    d.field(ENGINE_MEMBER(audioSource)).doc("the player's own sound source");
    d.field(ENGINE_MEMBER(ragdoll)).doc("the body that falls when the player is caught");
    d.field(ENGINE_MEMBER(feetPosition)).doc("the feet marker the butcher reads");
    d.field(ENGINE_MEMBER(entranceCompleted)).state().doc("the way into the house is open");
    d.field(ENGINE_MEMBER(graneroCompleted)).state().doc("the barn is done");
    d.field(ENGINE_MEMBER(bunkerCompleted)).state().doc("the bunker is done");
    d.field(ENGINE_MEMBER(labCompleted)).state().doc("the laboratory is done");
    d.field(ENGINE_MEMBER(windowPlayerEndPosition)).doc("the body after the window entrance");
    d.field(ENGINE_MEMBER(cageAnimation)).doc("the cage cutscene");
    d.field(ENGINE_MEMBER(cageCutSceneRefTransform)).doc("the camera during the cage cutscene");
    d.field(ENGINE_MEMBER(extraLifeUsed)).state().doc("the extra life's advert has paid out");
    d.field(ENGINE_MEMBER(testGameover)).doc("scene switch: every capture is the last");
    d.field(ENGINE_MEMBER(lastRoom)).state().doc("the room of the last awakening");
    d.field(ENGINE_MEMBER(gameoversNames)).doc("the names of the game-over sequences");
    d.field(ENGINE_MEMBER(gameOverName)).state().doc("the game-over sequence of the lost game");
    d.field(ENGINE_MEMBER(gameoverScene)).doc("the first game-over sequence");
    d.field(ENGINE_MEMBER(gameover2Scene)).doc("the second game-over sequence");
    d.field(ENGINE_MEMBER(gameover3Scene)).doc("the third game-over sequence");
    d.field(ENGINE_MEMBER(gameover4Scene)).doc("the fourth game-over sequence");
    d.field(ENGINE_MEMBER(playWithoutIntro))
        .doc("scene switch: play begins as the scene starts, without the intro");
    d.method(ENGINE_MEMBER(movimiento_estado)).doc("gives (true) or takes away (false) control");
    d.method(ENGINE_MEMBER(IsHidden)).doc("the player went into a hiding place");
    d.method(ENGINE_MEMBER(LeaveHide)).doc("the player came out of a hiding place");
    d.method(ENGINE_MEMBER(Morir))
        .doc("control off and the view to the butcher: about to be caught");
    d.method(ENGINE_MEMBER(OnEndStartAnimation)).doc("the intro is over: control on");
    d.method(ENGINE_MEMBER(OnEntranceComplete));
    d.method(ENGINE_MEMBER(OnHitMoment)).doc("caught by the butcher");
    d.method(ENGINE_MEMBER(OnReceivePigAttack)).doc("caught by the pig");
    d.method(ENGINE_MEMBER(OnfallBaniera)).doc("fell in the bathtub");
    d.method(ENGINE_MEMBER(EndRagdoll)).doc("the fall is over: counts the night, wakes or loses");
    d.method(ENGINE_MEMBER(OnGetExtraLife)).doc("the extra life's advert paid out: wake again");
    d.method(ENGINE_MEMBER(OnCancelExtraLife)).doc("no extra life: the game is lost");
    d.method(ENGINE_MEMBER(PerderElJuego)).doc("loses the game and plays its game-over sequence");
    d.method(ENGINE_MEMBER(OnEnterFromWindow)).doc("the scripted climb in through the window");
    d.method(ENGINE_MEMBER(PlayCageAnimation)).doc("the cage cutscene, without control meanwhile");
    d.method(ENGINE_MEMBER(OnTakePicture)).doc("the held instant camera takes its picture");
    d.method(ENGINE_MEMBER(lerp)).doc("moves the body to a place in that many seconds");
    d.method(ENGINE_MEMBER(posicion_para_la_persecucion)).doc("the floor below the player");
}

// Adds its warnings to those of the base class. They report settings the code can run without: no
// rooms means waking at the start point, and no ragdoll means a capture without a fall.
std::vector<std::string> Jugador::validate() const {
    std::vector<std::string> warnings = Base::validate();
    if (spawnRooms.empty()) warnings.push_back("spawnRooms is empty");
    // The index in the text counts from 0: if the second of three rooms lacks its position, the
    // warning names spawnRooms[1].
    for (std::size_t i = 0; i < spawnRooms.size(); ++i)
        if (!spawnRooms[i].position)
            warnings.push_back("spawnRooms[" + std::to_string(i) + "].position is not set");
    if (!cam) warnings.push_back("cam is not set");
    if (!ragdoll) warnings.push_back("ragdoll is not set");
    return warnings;
}

} // namespace game
