// The first-person look controller.
#include "ui/SimpleCamController.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/AppServices.h"
#include "player/PlayerMovement.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

// Turns drags into a smoothed first-person view. DoOrbit moves only the wanted angles, desiredX
// and desiredY; lateUpdate then eases the camera towards them, gives the body the yaw and puts the
// rig at the eyes. canLook gates both the drags and the turning, so the view can be held still
// while the player hides. Code that places the view directly must write the wanted angles too, or
// the next lateUpdate with looking on eases it back to the old ones.
void SimpleCamController::awake() {
    engine::AppServices::setTargetFrameRate(60);
}

void SimpleCamController::DoOrbit(glm::vec2 delta, bool pc) {
    if (!canLook || !(dragging || pc)) return;
    // A drag's delta is already what moved in this frame: scaling it by the frame time would
    // make a slow frame turn further. The fixed 1/60 s keeps the turn per distance dragged of a
    // 60 fps frame at any frame rate.
    desiredX += delta.x * sensivityValue * kDragSeconds;
    // The pitch falls as delta.y grows, and the clamp keeps the view from tipping over past
    // straight up or down. At a sensitivity of 25 a delta of 12 is 12 * 25 / 60 = 5 degrees, so a
    // pitch of -88 stops at -90 instead of reaching -93.
    desiredY = std::clamp(desiredY - delta.y * sensivityValue * kDragSeconds, -90.0f, 90.0f);
}

void SimpleCamController::OnStartOrbit() {
    dragging = true;
}

void SimpleCamController::OnFinishOrbit(glm::vec2) {
    dragging = false;
    engine::Log::debug("dragging a false");
}

// The components cross over: yaw is y and goes to desiredX, pitch is x and goes to desiredY. The
// pitch is stored unclamped, so pass 10 degrees below zero as -10, not as 350.
void SimpleCamController::OnFixEuler(glm::vec3 finalEuler) {
    desiredX = finalEuler.y;
    desiredY = finalEuler.x;
    cam().setEulerAngles(finalEuler);
}

void SimpleCamController::LookVorhask() {
    // Done before the checks below, so the sway stops even when there is no butcher to look at.
    if (camaraAnimator) camaraAnimator->setEnabled(false);
    const VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get();
    const engine::Transform* eyes = butcher ? butcher->eyesTrans.get() : nullptr;
    if (!eyes) return;
    // Two points this close give no usable direction to look along.
    if (glm::length(eyes->position() - transform().position()) < 1e-4f) return;
    transform().lookAt(eyes->position());
    const glm::vec3 euler = transform().eulerAngles();
    desiredX = euler.y;
    // An angle of 350 means -10 here. Without the fold into signed degrees the clamp would turn it
    // into 90, the opposite end of the range.
    desiredY = std::clamp(euler.x > 180.0f ? euler.x - 360.0f : euler.x, -90.0f, 90.0f);
    if (player) player->setEulerAngles({0.0f, euler.y, 0.0f});
}

void SimpleCamController::HideIn(engine::Transform& camPosition) {
    // With looking off, lateUpdate leaves the rotation set below alone. canMove is not changed
    // here: while it is on and eyesPosition is set, lateUpdate still moves the rig to the eyes.
    canLook = false;
    transform().setPosition(camPosition.position());
    transform().setForward(camPosition.forward());
}

void SimpleCamController::HideOut(engine::Transform& camPosition, engine::Transform& exitPoint) {
    if (player) player->setPosition(exitPoint.position());
    // Read after the body has moved, so eyes attached to it are already at the exit.
    if (PlayerMovement* m = PlayerMovement::instance.get(); m && m->eyesTrans)
        transform().setPosition(m->eyesTrans->position());
    transform().setForward(camPosition.forward());
    // The yaw is taken from the new facing before looking is switched on, so lateUpdate does not
    // swing back to the yaw from before hiding.
    desiredX = transform().eulerAngles().y;
    desiredY = 0.0f;
    canLook = true;
}

void SimpleCamController::lateUpdate() {
    if (canMove && eyesPosition) transform().setPosition(eyesPosition->position());
    if (canLook) {
        // The share of the remaining turn made in this frame: a third at 60 fps (20 / 60). Frames
        // longer than 0.05 s are capped at 1, so the camera never overshoots.
        const float t = std::min(1.0f, 20.0f * engine::gameTime().deltaTime());
        const glm::quat target = engine::eulerToQuat({desiredY, desiredX, 0.0f});
        glm::quat from = cam().rotation();
        // A quaternion and its negative are the same rotation; flipping the sign makes the blend
        // take the shorter way round.
        if (glm::dot(from, target) < 0.0f) from = -from;
        // A weighted sum of two unit quaternions is in general shorter than one, so it is
        // normalised to stay a pure rotation.
        cam().setRotation(glm::normalize(from * (1.0f - t) + target * t));
        if (player) player->setEulerAngles({0.0f, desiredX, 0.0f});
    }
}

void SimpleCamController::describe(engine::Describe<SimpleCamController>& d) {
    d.doc("the first-person look: drags turn the view, the body takes the yaw");
    d.field(ENGINE_MEMBER(sensivityValue))
        .unit("degrees per drag unit per 1/60 s")
        .range(0, std::nullopt)
        .doc("turn per drag unit, the same at any frame rate; the sensitivity slider sets it");
    d.field(ENGINE_MEMBER(player)).doc("the body, turned with the yaw");
    d.field(ENGINE_MEMBER(eyesPosition)).doc("where the rig sits while it may move");
    d.field(ENGINE_MEMBER(camTransform)).doc("what is rotated; null: this object");
    d.field(ENGINE_MEMBER(camaraAnimator)).doc("the walking sway");
    d.field(ENGINE_MEMBER(desiredX)).state().unit("degrees").doc("the wanted yaw, unbounded");
    d.field(ENGINE_MEMBER(desiredY)).state().unit("degrees").range(-90, 90).doc("the wanted pitch");
    d.field(ENGINE_MEMBER(canLook)).state().doc("drags turn the view");
    d.field(ENGINE_MEMBER(canMove)).state().doc("the rig follows eyesPosition");
    d.field(ENGINE_MEMBER(lockCursor)).state().doc("the desktop cursor is held");
    d.field(ENGINE_MEMBER(dragging)).state().doc("a drag on the look area is going on");
    d.method(ENGINE_MEMBER(DoOrbit)).doc("turns by a drag; pc: desktop input, no drag needed");
    d.method(ENGINE_MEMBER(OnStartOrbit)).doc("a drag on the look area began");
    d.method(ENGINE_MEMBER(OnFinishOrbit)).doc("the drag on the look area ended");
    d.method(ENGINE_MEMBER(OnFixEuler)).doc("the view at these Euler angles at once");
    d.method(ENGINE_MEMBER(LookVorhask)).doc("the player is caught: the view turns to the butcher");
    d.method(ENGINE_MEMBER(EnableAnimator));
    d.singleton(&SimpleCamController::instance);
}

} // namespace game
