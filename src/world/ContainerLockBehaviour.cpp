// ContainerLockBehaviour: lifting and replacing the wooden bar of a door.
#include "world/ContainerLockBehaviour.h"

#include "engine/audio/AudioManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "world/ContainerBehaviour.h"

namespace game {

// Lifts a bar off a closed door or puts it back, moving it with tweens and leaving it to physics
// once it is off. accion_general starts either sequence and schedules the rest with invoke, so the
// state, the path cut and the body change while the sequence is under way. The steps share the bar
// found by bar(), which prefers wood_plank, then trans, then the own transform. Initialize has to
// record the resting pose before the first lift, because putting the bar back returns to it.
engine::Transform* ContainerLockBehaviour::bar() const {
    if (engine::GameObject* plank = wood_plank.get()) return &plank->transform();
    return trans ? trans.get() : &transform();
}

// Reached through Elemento::start. Run again after a lift, it would store the fallen pose as the
// resting one.
void ContainerLockBehaviour::Initialize() {
    Elemento::Initialize();
    if (!trans) trans = engine::Ref<engine::Transform>(&transform());
    startPosition = bar()->position();
    startEuler = bar()->eulerAngles();
    if (!mCollider) mCollider = engine::Ref<engine::Collider>(getComponent<engine::Collider>());
    accion = Accion::Agarrar;
}

void ContainerLockBehaviour::accion_general() {
    const ContainerBehaviour* door = container.get();
    // The door must be CLOSED for lifting and for replacing alike, and busy turns down further
    // presses until OnFinishAction, one second later, so two sequences cannot overlap.
    if (busy || !door || door->state != ContainerBehaviour::containerState::CLOSED) return;
    busy = true;
    accion = Accion::SinAccion;
    engine::Transform& b = *bar();
    if (state == lockerState::CLOSED) {
        if (const engine::Transform* landing = endPosition.get())
            engine::tween::jump(b, landing->position(), 0.15f, 1, 0.25f)
                .setEase(engine::Ease::Linear);
        // Matches the 0.25 s jump, so physics takes the bar as the tween ends. Without an
        // endPosition there is no jump, but the bar is released after the same delay.
        invoke("DisableLock", 0.25f, [this] { DisableLock(); });
    } else {
        engine::tween::rotate(b, startEuler, 0.3f);
        engine::tween::jump(b, startPosition, 0.5f, 1, 0.5f).setEase(engine::Ease::Linear);
        // Falls inside the 0.5 s jump: from 0.23 s on the bar counts as CLOSED and is kinematic
        // while the tween brings it home.
        invoke("EnableLock", 0.23f, [this] { EnableLock(); });
    }
    invoke("OnFinishAction", 1.0f, [this] { OnFinishAction(); });
}

void ContainerLockBehaviour::DisableLock() {
    state = lockerState::OPENED;
    if (engine::NavmeshCut* cut = navMeshCut.get()) {
        cut->setEnabled(false);
        cut->refresh();
    }
    if (engine::Rigidbody* body = bar()->gameObject().getComponent<engine::Rigidbody>()) {
        body->setIsKinematic(false);
        // Clears the FreezePosition that PlayFallSoundDelayed may have left from an earlier fall;
        // with it the bar could turn but not drop.
        body->setConstraints(engine::RigidbodyConstraints::None);
        body->addTorque(applyTorque, engine::ForceMode::VelocityChange);
    }
    // Due 0.25 + 0.5 = 0.75 s after the press, before OnFinishAction at 1.0 s offers the bar
    // again.
    invoke("PlayFallSoundDelayed", 0.5f, [this] { PlayFallSoundDelayed(); });
}

void ContainerLockBehaviour::PlayFallSoundDelayed() {
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt("wood_plank_drop", bar()->position());
    engine::Rigidbody* body = bar()->gameObject().getComponent<engine::Rigidbody>();
    if (body && body->velocity().y < 0.1f) {
        body->setIsKinematic(true);
        body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        body->setConstraints(engine::RigidbodyConstraints::FreezePosition);
    }
}

void ContainerLockBehaviour::EnableLock() {
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt("lock_door_enable", bar()->position());
    state = lockerState::CLOSED;
    if (engine::Rigidbody* body = bar()->gameObject().getComponent<engine::Rigidbody>())
        body->setIsKinematic(true);
    if (engine::NavmeshCut* cut = navMeshCut.get()) {
        cut->setEnabled(true);
        cut->refresh();
    }
}

void ContainerLockBehaviour::OnFinishAction() {
    busy = false;
    accion = Accion::Agarrar;
}

void ContainerLockBehaviour::describe(engine::Describe<ContainerLockBehaviour>& d) {
    d.doc("a wooden bar across a door: lifted it falls and frees the doorway");
    d.field(ENGINE_MEMBER(trans)).doc("its transform; the own one when empty");
    d.field(ENGINE_MEMBER(wood_plank)).doc("the bar object");
    d.field(ENGINE_MEMBER(startPosition)).state().unit("m").doc("the bar's resting position");
    d.field(ENGINE_MEMBER(startEuler)).state().unit("degrees").doc("the bar's resting angles");
    d.field(ENGINE_MEMBER(endPosition)).doc("where the lifted bar lands");
    d.field(ENGINE_MEMBER(mCollider)).doc("its collider; the own one when empty");
    d.field(ENGINE_MEMBER(state)).doc("on the door (CLOSED) or lifted (OPENED)");
    d.field(ENGINE_MEMBER(applyTorque)).doc("the spin the falling bar gets (velocity change)");
    d.field(ENGINE_MEMBER(navMeshCut)).doc("the path cut of the barred doorway");
    d.field(ENGINE_MEMBER(busy)).state().doc("lifting or replacing");
    d.field(ENGINE_MEMBER(container)).doc("the door it bars");
}

} // namespace game
