// The falling body.
#include "player/PlayerRagDoll.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "ui/SimpleCamController.h"

namespace game {

// Swaps the controlled player for a jointed body that physics drops, then hands over to the
// capture flow. Rest poses are recorded before the first restore, because restoring writes them
// back and unrecorded ones are zero, which would pull the joints onto their parents' origins.
// OnDie places and frees the body, and a delayed AfterDie ends the fall through Jugador. All of
// these steps share ragdollJoints, whose items without a rigidbody are skipped.
void PlayerRagDoll::start() {
    GetInfo();
    RestoreRagDoll();
}

// Poses are local to the parent, so they stay valid wherever OnDie moves the body. Calling this
// after a fall would record the fallen pose as the rest pose.
void PlayerRagDoll::GetInfo() {
    for (RagDollItem& j : ragdollJoints) {
        if (!j.rb) continue;
        j.localpos = j.rb->transform().localPosition();
        j.localeuler = j.rb->transform().localEulerAngles();
    }
}

void PlayerRagDoll::RestoreRagDoll() {
    for (RagDollItem& j : ragdollJoints) {
        engine::Rigidbody* rb = j.rb.get();
        if (!rb) continue;
        // Kinematic comes first, so the simulation no longer drives the joint while its pose is
        // written back.
        rb->setIsKinematic(true);
        rb->setCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
        rb->transform().setLocalPosition(j.localpos);
        rb->transform().setLocalEulerAngles(j.localeuler);
    }
    if (ragdoll) ragdoll->setActive(false);
}

void PlayerRagDoll::OnDie(DieReason type) {
    // A player carried by the pig is first taken off it, and the hints' location booster is
    // switched off, once the pig and the booster exist.
    lastDieReason = type;
    Jugador* player = Jugador::find();
    PlayerMovement* movement = PlayerMovement::instance.get();
    // Without a ragdoll object the component's own transform is placed instead. The root goes to
    // the eye point, not to the feet, and takes the player's rotation.
    engine::Transform& body = ragdoll ? ragdoll->transform() : transform();
    if (movement && movement->eyesTrans) body.setPosition(movement->eyesTrans->position());
    if (player) body.setEulerAngles(player->transform().eulerAngles());

    if (SimpleCamController* look = SimpleCamController::instance.get()) {
        look->canMove = false;
        if (eyes) {
            look->transform().setParent(eyes.get(), false);
            // Identity rotation, w first: the view ends up exactly on the eyes, whatever local
            // offset it had under its old parent.
            look->transform().setLocalPositionAndRotation({0, 0, 0}, {1, 0, 0, 0});
        }
    }
    // The capsule goes off before the body is activated, so the joints do not start out
    // overlapping an enabled collider.
    if (player)
        if (auto* capsule = player->getComponent<engine::CharacterController>())
            capsule->setEnabled(false);

    if (ragdoll) ragdoll->setActive(true);
    // With no movement component the player counts as standing, so the legs are shown.
    const bool standing = !movement || movement->standup;
    for (auto& leg : legs)
        if (leg) leg->setActive(standing);

    for (RagDollItem& j : ragdollJoints) {
        engine::Rigidbody* rb = j.rb.get();
        if (!rb) continue;
        // The joint must be dynamic before the push below, since forces do not move a kinematic
        // body.
        rb->setIsKinematic(false);
        rb->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        // VelocityChange ignores mass: the head gains 5 m/s sideways, or on a PIG death each joint
        // gains 1 m/s upwards.
        if (type == DieReason::VORHASK && j.head && eyes)
            rb->addForce(eyes->right() * 5.0f, engine::ForceMode::VelocityChange);
        else if (type == DieReason::PIG)
            rb->addForce(transform().up(), engine::ForceMode::VelocityChange);
    }

    if (type == DieReason::VORHASK) {
        if (engine::AudioManager* audio = engine::AudioManager::current())
            audio->playCueAttached("hit_player", body);
        // Scheduled by name, so renaming AfterDie means changing both strings. The blow leaves 2.5
        // seconds to watch the fall; other reasons add no delay.
        invoke("AfterDie", 2.5f);
    } else {
        invoke("AfterDie", 0.0f);
    }
    inUse = true;
}

void PlayerRagDoll::AfterDie() {
    inUse = false;
    if (Jugador* player = Jugador::find()) player->EndRagdoll();
}

void PlayerRagDoll::describe(engine::Describe<PlayerRagDoll>& d) {
    d.doc("the body that falls when the player is caught");
    d.field(ENGINE_MEMBER(ragdollJoints)).doc("the body's joints with their rest poses");
    d.field(ENGINE_MEMBER(eyes)).doc("where the camera rig rides during the fall");
    d.field(ENGINE_MEMBER(ragdoll)).doc("the body, hidden while not in use");
    d.field(ENGINE_MEMBER(legs)).doc("shown only when the player was standing");
    d.field(ENGINE_MEMBER(inUse)).state().doc("falling now");
    d.field(ENGINE_MEMBER(lastDieReason)).state().doc("why the player fell last");
    d.method(ENGINE_MEMBER(OnDie)).doc("the fall, for this reason");
    d.method(ENGINE_MEMBER(RestoreRagDoll)).doc("every joint back at rest; the body hidden");
    d.method(ENGINE_MEMBER(AfterDie)).doc("the fall is over: the capture goes on");
    d.method(ENGINE_MEMBER(GetInfo)).doc("records every joint's rest pose");
}

std::vector<std::string> PlayerRagDoll::validate() const {
    std::vector<std::string> warnings = Base::validate();
    if (!ragdoll) warnings.push_back("ragdoll is not set");
    for (std::size_t i = 0; i < ragdollJoints.size(); ++i)
        if (!ragdollJoints[i].rb)
            warnings.push_back("ragdollJoints[" + std::to_string(i) + "].rb is not set");
    return warnings;
}

} // namespace game
