// The hiding spot.
#include "characters/FastHide.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "ui/SimpleCamController.h"
#include "ui/UI_Canvas.h"

namespace game {

namespace {

// Moves the player in and out of a hiding spot, driven by the trigger volume and by the toggle
// behind the hide button. Standing in the volume makes the spot current; the toggle then enters or
// leaves it by isHiddenHere, and both ways switch the capsule, movement, camera and hiding UI
// together. On entry the butcher's sawPlayerHiding is settled, and that flag later decides whether
// he attacks when he stands in the volume. PullOut is the separate way out for a player he has
// caught. The butcher, camera, movement and UI are looked up on each call and skipped when absent.
void playHideCue() {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->playCue("hide", 1.0f);
}

void playerCapsule(Jugador& j, bool on) {
    if (auto* cc = j.getComponent<engine::CharacterController>()) cc->setEnabled(on);
}

} // namespace

// A toggle: the same call hides the player or brings them out, so a caller that wants one
// particular direction must check isHiddenHere first.
bool FastHide::Esconderse(Jugador* player) {
    FastHide* spot = player ? player->currentFastHidding.get() : nullptr;
    if (!spot) {
        engine::Log::warning("hide: the player stands at no hiding spot");
        return false;
    }
    if (spot->isHiddenHere)
        spot->OnExitHide();
    else
        spot->OnHide();
    return true;
}

void FastHide::OnHide() {
    Jugador* j = Jugador::find();
    if (!j) {
        engine::Log::warning("hide: the scene has no player");
        return;
    }
    // Called for its effect, as the dropped result shows; LeaveHide() is its counterpart in
    // OnExitHide().
    j->IsHidden();
    // Set here as well as in the trigger, because OnHide() can be called directly and Esconderse()
    // finds the way out through this reference.
    j->currentFastHidding = engine::Ref<FastHide>(this);
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) ui->estado_ui_escondido(true);
    isHiddenHere = true;

    // He saw where the player went only when he is looking at the player right now.
    if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get()) {
        // All three must hold: the player is in his field of view, he can see his target, and that
        // target is the player. Otherwise the flag is cleared, so that a sighting from an earlier
        // hiding does not carry over to this one.
        if (butcher->IsInFOV(j->transform()) && butcher->canSeeTarget &&
            butcher->currentTargetType == VorhaskBehaviour::VorhaskTarget::PLAYER)
            butcher->OnSawPlayerHidding();
        else
            butcher->sawPlayerHiding = false;
    }

    if (PlayerMovement* m = PlayerMovement::instance.get()) m->canControl = false;
    SimpleCamController* look = SimpleCamController::instance.get();
    if (look) look->canMove = false;
    // isHiddenHere is already true at this point, so if losing the capsule ends the trigger
    // contact, onTriggerExit() ignores it.
    playerCapsule(*j, false);
    if (look && camPosition) look->HideIn(*camPosition);
    playHideCue();
}

// Undoes OnHide(): the flag, the capsule, the UI, the camera and the control are each given back.
// It still runs without a player in the scene, and then leaves out just the steps that need one.
void FastHide::OnExitHide() {
    playHideCue();
    isHiddenHere = false;
    Jugador* j = Jugador::find();
    if (j) j->LeaveHide();
    // Cleared so that he does not act on this hiding once it is over.
    if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get())
        butcher->sawPlayerHiding = false;
    if (j) playerCapsule(*j, true);
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) {
        ui->estado_ui_escondido(false);
        ui->HideFastHiddingUI();
    }
    SimpleCamController* look = SimpleCamController::instance.get();
    // HideOut() takes both ends of the move, so without either transform the camera is not moved,
    // but control still comes back below.
    if (look && camPosition && enemiePositionToDiscover)
        look->HideOut(*camPosition, *enemiePositionToDiscover);
    if (look) look->canMove = true;
    if (PlayerMovement* m = PlayerMovement::instance.get()) m->canControl = true;
}

// Differs from OnExitHide() in that the player is placed at the front at once, no hide cue plays,
// and canControl is left as OnHide() set it, so movement is not handed back here.
void FastHide::PullOut() {
    isHiddenHere = false;
    Jugador* j = Jugador::find();
    if (!j) return;
    if (enemiePositionToDiscover) j->transform().setPosition(enemiePositionToDiscover->position());
    // The body falls from the front: its capsule must be back (the wake-up turns it on too).
    playerCapsule(*j, true);
    SimpleCamController* look = SimpleCamController::instance.get();
    const PlayerMovement* m = PlayerMovement::instance.get();
    // Puts the view back at the player's eyes, since hiding had sent the camera to camPosition.
    if (look && m && m->eyesTrans) {
        look->transform().setPosition(m->eyesTrans->position());
        look->canMove = true;
    }
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) ui->estado_ui_escondido(false);
}

void FastHide::onTriggerStay(engine::Collider& other) {
    engine::GameObject& who = other.gameObject();
    if (who.compareTag("Jugador")) {
        Jugador* j = who.getComponentInParent<Jugador>();
        const SimpleCamController* look = SimpleCamController::instance.get();
        // A dead player, or a view that may not look around, neither claims the spot nor gets the
        // button.
        if (!j || j->muerto || !look || !look->canLook) return;
        // Comes before the attack check: during an attack the spot still becomes current, and just
        // the button is withheld.
        j->currentFastHidding = engine::Ref<FastHide>(this);
        const VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get();
        if (butcher && butcher->state() == VorhaskBehaviour::VorhaskState::ATTACK) return;
        if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) ui->ShowFastHiddingUI();
    } else if (who.compareTag("Psicopata")) {
        VorhaskBehaviour* butcher = who.getComponentInParent<VorhaskBehaviour>();
        const Jugador* j = Jugador::find();
        // Only the spot the player is in: one he saw them enter elsewhere is not searched here.
        if (butcher && butcher->sawPlayerHiding && j && j->isHidden && isHiddenHere &&
            !butcher->ghostMode)
            butcher->AttackTarget();
    }
}

void FastHide::onTriggerExit(engine::Collider& other) {
    engine::GameObject& who = other.gameObject();
    // While the player is inside, leaving the volume does not count as walking away, so the UI
    // stays as OnHide() set it.
    if (!who.compareTag("Jugador") || isHiddenHere) return;
    const Jugador* j = who.getComponentInParent<Jugador>();
    if (!j || j->muerto) return;
    // The spot stays the current one: only his attack clears it.
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) ui->HideFastHiddingUI();
}

std::vector<std::string> FastHide::validate() const {
    // The base class's findings are kept, and those about this spot are added after them.
    std::vector<std::string> problems = Base::validate();
    if (!camPosition) problems.push_back("camPosition is not set: the camera has nowhere to sit");
    if (!enemiePositionToDiscover)
        problems.push_back("enemiePositionToDiscover is not set: the player cannot come out");
    return problems;
}

void FastHide::describe(engine::Describe<FastHide>& d) {
    d.doc("a hiding spot: the player hides inside, the butcher searches its front");
    d.field(ENGINE_MEMBER(isHiddenHere)).state().doc("the player hides here");
    d.field(ENGINE_MEMBER(camPosition)).doc("where the camera sits, facing out, while hidden");
    d.field(ENGINE_MEMBER(enemiePositionToDiscover))
        .doc("the spot's front: the player comes out here and the butcher searches here");
    d.method(ENGINE_MEMBER(OnHide)).doc("the player hides here");
    d.method(ENGINE_MEMBER(OnExitHide)).doc("the player comes out at the front");
    d.method(ENGINE_MEMBER(PullOut)).doc("the butcher drags the hidden player out to the front");
}

} // namespace game
