// ContainerBehaviour: opening and closing doors, drawers and sliding doors.
#include "world/ContainerBehaviour.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "player/Jugador.h"
#include "ui/CustomMessage.h"
#include "ui/SimpleCamController.h"
#include "world/ContainerLockBehaviour.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

// Moves a leaf, a drawer or a vertical door between two poses with a tween, under the control of
// one state value. Initialize fills in missing references and sets the starting pose.
// accion_comun_con_enemigo then decides whether a request is refused, ignored or handed to move,
// which marks the container as opening or closing; the end of the tween calls OnFinishAction,
// which settles the state and makes it usable again. MyUpdate watches the same state to lift the
// path cut.
constexpr float sideRayLength = 3.0f; // metres: from the player's eye to the door

// An empty key shows nothing, which lets a container refuse the player without a message.
void showMessage(const std::string& key) {
    if (key.empty()) return;
    if (CustomMessage* box = CustomMessage::find()) box->ShowMessage(key, 6.0f);
}

} // namespace

void ContainerBehaviour::Initialize() {
    Elemento::Initialize();
    if (!trans) trans = engine::Ref<engine::Transform>(&transform());
    if (closeSoundClip.empty()) closeSoundClip = soundClip;
    // A locked container takes the closed pose too.
    const bool closed =
        startingState == containerState::CLOSED || startingState == containerState::CLOSED_WITH_KEY;
    engine::Transform& t = *trans;
    if (kind == containerType::DOOR) {
        t.setLocalEulerAngles(closed ? rotationClosed : rotationOpened);
    } else {
        glm::vec3 p = t.localPosition();
        // Index into the vector: 1 (y) for a vertical door, 0 (x) for a drawer on RIGHT, 2 (z) for
        // one on FORWARD. move has to pick the axis in the same way, or the part would slide away
        // from this pose.
        const int axis = kind == containerType::VERTICALDOOR ? 1
                         : axisType == AxisType::RIGHT       ? 0
                                                             : 2;
        // Only this coordinate changes; with the default values a closed FORWARD drawer gets z = 0
        // and an open one z = 0.4.
        p[axis] = closed ? drawerClosed : drawerOpened;
        t.setLocalPosition(p);
    }
    state = startingState;
    if (!mCollider) mCollider = engine::Ref<engine::Collider>(getComponent<engine::Collider>());
    accion = Accion::Agarrar;
    SetColliders(true);
}

void ContainerBehaviour::SetColliders(bool s) {
    if (engine::Collider* c = mCollider.get()) c->setEnabled(s);
}

void ContainerBehaviour::play(const std::string& cue) const {
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAttached(cue, transform());
}

void ContainerBehaviour::refuse() const {
    showMessage(playerCantOpenMessage);
}

// The player stands on the inner side when the face the eye sees is not the front one.
bool ContainerBehaviour::fromInside(bool byPlayer) const {
    if (!byPlayer) return false; // the characters' eyes come with them
    const SimpleCamController* look = SimpleCamController::instance.get();
    if (!look) return false;
    static const engine::LayerMask mask =
        engine::LayerMask::getMask({"ElementoConColision", "Elemento", "Estatico"});
    const auto hit = engine::Physics::raycast(
        look->transform().position(), look->transform().forward(), sideRayLength, {mask, false});
    if (!hit) return false;
    // Difference of two unit vectors: its squared length is 0 when the face seen points along the
    // door's forward, and 4 when it points the opposite way, as (0,0,-1) - (0,0,1) = (0,0,-2).
    // Anything above the tiny tolerance counts as the inner side.
    const glm::vec3 d = glm::normalize(hit->normal) - glm::normalize(transform().forward());
    return glm::dot(d, d) >= 1e-10f;
}

void ContainerBehaviour::accion_comun_con_enemigo(bool byPlayer, bool byLinkedContainer) {
    if (byPlayer && !playerCanOpen) return refuse();
    // A closed bar stops the player and the characters alike and leaves the state as it was; only
    // the player gets the message.
    if (const ContainerLockBehaviour* bar = doorLock.get();
        bar && bar->state == lockerState::CLOSED) {
        if (byPlayer) refuse();
        play("try_open_door");
        return;
    }
    // The other leaves are called with byLinkedContainer set, which keeps them out of this block;
    // otherwise two leaves would go on calling each other without end. Each leaf still passes
    // through its own checks.
    if (checkForContainers && !byLinkedContainer && kind == containerType::DOOR && trans) {
        if (engine::Transform* parent = trans->parent())
            for (engine::Transform* child : parent->children())
                for (ContainerBehaviour* other :
                     child->gameObject().getComponents<ContainerBehaviour>())
                    if (other != this) other->accion_comun_con_enemigo(byPlayer, true);
    }
    if (closedInside) {
        const Jugador* player = Jugador::find();
        if (player && player->entranceCompleted) {
            // Opening from the inner side clears the flag for good, so later uses from either side
            // are ordinary ones. From the outer side nothing happens here and the switch below
            // answers: a container in CLOSED_WITH_KEY only rattles.
            if (fromInside(byPlayer)) {
                state = containerState::CLOSED;
                closedInside = false;
                move(true, byPlayer, byLinkedContainer);
                return;
            }
        } else if (!byPlayer && state == containerState::OPENED) {
            SetColliders(false);
            move(false, byPlayer, byLinkedContainer);
            return;
        } else if (byPlayer) {
            refuse();
        }
    }
    switch (state) {
    case containerState::OPENED:
        move(false, byPlayer, byLinkedContainer);
        break;
    case containerState::CLOSED:
        move(true, byPlayer, byLinkedContainer);
        break;
    // Without a padlock a linked leaf stays silent, so a locked double door rattles once and not
    // once per leaf.
    case containerState::CLOSED_WITH_KEY:
        if (hasPadlock)
            play("try_open_locked_door");
        else if (!byLinkedContainer)
            play("try_open_door");
        break;
    // A request during a movement is dropped, not queued.
    case containerState::CLOSING:
    case containerState::OPENING:
        break;
    }
}

void ContainerBehaviour::move(bool open, bool byPlayer, bool linked) {
    if (!trans) return;
    engine::Transform& t = *trans;
    // When a character opens or closes it, the collider is off for the whole movement, and
    // OnFinishAction switches it back on. A movement made by the player leaves it as it is.
    if (!byPlayer) SetColliders(false);
    // A tween still running on this part would pull against the new one.
    engine::tween::kill(t);
    const std::string& cue = open ? soundClip : closeSoundClip;
    // A linked leaf moves without sound, since the one that was used already plays the cue.
    if (!linked) {
        if (cue.empty())
            engine::Log::warning("El contenedor {} no tiene sonido", gameObject().name());
        else
            play(cue);
    }
    const float seconds = open ? actionTime : closeTime;
    engine::Tween tw;
    if (kind == containerType::DOOR) {
        tw = engine::tween::localRotate(t, open ? rotationOpened : rotationClosed, seconds);
    } else {
        const int axis = kind == containerType::VERTICALDOOR ? 1
                         : axisType == AxisType::RIGHT       ? 0
                                                             : 2;
        tw = engine::tween::localMoveAxis(t, axis, open ? drawerOpened : drawerClosed, seconds);
    }
    // The tween may end after the container is gone, so the callback holds a reference and tests
    // it instead of using this directly.
    engine::Ref<ContainerBehaviour> self(this);
    tw.setEase(open ? openCurve : closeCurve).onComplete([self] {
        if (ContainerBehaviour* c = self.get()) c->OnFinishAction();
    });
    state = open ? containerState::OPENING : containerState::CLOSING;
    accion = Accion::SinAccion; // no icon while it moves
}

// Also called for a state that is not a moving one, it leaves that state alone and just restores
// the collider and the action.
void ContainerBehaviour::OnFinishAction() {
    if (state == containerState::OPENING) state = containerState::OPENED;
    if (state == containerState::CLOSING) state = containerState::CLOSED;
    SetColliders(true);
    accion = Accion::Agarrar;
}

void ContainerBehaviour::MyUpdate() {
    engine::NavmeshCut* cut = lockedNavmeshCut.get();
    // Once the cut is off this returns early, so the refresh runs once and not on each update. Any
    // state other than CLOSED_WITH_KEY counts as unlocked, so a container that starts unlocked
    // loses its cut on the first update. Nothing here switches the cut on again if the state goes
    // back to locked.
    if (!cut || !cut->enabled() || state == containerState::CLOSED_WITH_KEY) return;
    cut->setEnabled(false);
    cut->refresh();
}

void ContainerBehaviour::describe(engine::Describe<ContainerBehaviour>& d) {
    d.doc("a door, drawer or sliding door that the player and the characters open and close");
    d.field("type", &Self::kind).doc("how it moves: hinged door, drawer, sliding door");
    d.field(ENGINE_MEMBER(state)).state().doc("open, closed, locked or moving");
    d.field(ENGINE_MEMBER(startingState)).doc("its state when the scene starts");
    d.field(ENGINE_MEMBER(trans)).doc("the moving part; its own transform when empty");
    d.field(ENGINE_MEMBER(rotationOpened)).unit("degrees").doc("a door's local angles, open");
    d.field(ENGINE_MEMBER(rotationClosed)).unit("degrees").doc("a door's local angles, closed");
    d.field(ENGINE_MEMBER(drawerOpened)).unit("m").doc("a drawer's local coordinate, open");
    d.field(ENGINE_MEMBER(drawerClosed)).unit("m").doc("a drawer's local coordinate, closed");
    d.field(ENGINE_MEMBER(axisType)).doc("a drawer's sliding axis: local z or x");
    d.field(ENGINE_MEMBER(actionTime)).unit("s").range(0, std::nullopt).doc("opening time");
    d.field(ENGINE_MEMBER(closeTime)).unit("s").range(0, std::nullopt).doc("closing time");
    d.field(ENGINE_MEMBER(mCollider)).doc("the blocking collider; the own one when empty");
    d.field(ENGINE_MEMBER(openCurve)).doc("easing of the opening");
    d.field(ENGINE_MEMBER(closeCurve)).doc("easing of the closing");
    d.field(ENGINE_MEMBER(soundClip)).doc("cue of the opening");
    d.field(ENGINE_MEMBER(closeSoundClip)).doc("cue of the closing; empty: the opening's");
    d.field(ENGINE_MEMBER(checkForContainers)).doc("double doors: moves the other leaves too");
    d.field(ENGINE_MEMBER(doorLock)).doc("a wooden bar that can bar it");
    d.field(ENGINE_MEMBER(hasPadlock)).doc("locked, it sounds like a padlock");
    d.field(ENGINE_MEMBER(lockedNavmeshCut))
        .doc("the path cut while it is locked; lifted once unlocked");
    d.field(ENGINE_MEMBER(closedInside)).doc("locked from inside: opens from the inner side");
    d.field(ENGINE_MEMBER(playerCanOpen)).doc("the player may use it");
    d.field(ENGINE_MEMBER(playerCantOpenMessage)).doc("translation key of the refusal");
    d.method(ENGINE_MEMBER(OnFinishAction)).doc("the end of a movement");
    d.method(ENGINE_MEMBER(SetColliders)).doc("switches the blocking collider");
}

} // namespace game
