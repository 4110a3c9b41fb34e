// The first-person look controller.
#include "ui/SimpleCamController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Input.h"
#include "player/PlayerMovement.h"

#include <algorithm>

namespace game {

void SimpleCamController::awake() {
    instance = this;
    engine::AppServices::setTargetFrameRate(60);
}

SimpleCamController::~SimpleCamController() {
    if (instance == this) instance = nullptr;
}

void SimpleCamController::DoOrbit(glm::vec2 delta, bool pc) {
    if (!canLook || !(dragging || pc)) return;
    const float dt = engine::gameTime().deltaTime();
    desiredX += delta.x * sensivityValue * dt;
    desiredY = std::clamp(desiredY - delta.y * sensivityValue * dt, -90.0f, 90.0f);
}

void SimpleCamController::OnStartOrbit() {
    dragging = true;
}

void SimpleCamController::OnFinishOrbit(glm::vec2) {
    dragging = false;
    engine::Log::debug("dragging a false");
}

void SimpleCamController::OnFixEuler(glm::vec3 finalEuler) {
    desiredX = finalEuler.y;
    desiredY = finalEuler.x;
    cam().setEulerAngles(finalEuler);
}

void SimpleCamController::LookVorhask() {
    if (camaraAnimator) camaraAnimator->setEnabled(false);
    // The rig turns to the butcher's eyes and the body to the rig's yaw once the butcher exists.
}

void SimpleCamController::HideIn(engine::Transform& camPosition) {
    canLook = false;
    transform().setPosition(camPosition.position());
    transform().setForward(camPosition.forward());
}

void SimpleCamController::HideOut(engine::Transform& camPosition, engine::Transform& exitPoint) {
    if (player) player->setPosition(exitPoint.position());
    if (PlayerMovement* m = PlayerMovement::instance; m && m->eyesTrans)
        transform().setPosition(m->eyesTrans->position());
    transform().setForward(camPosition.forward());
    desiredX = transform().eulerAngles().y;
    desiredY = 0.0f;
    canLook = true;
}

void SimpleCamController::lateUpdate() {
    if (canMove && eyesPosition) transform().setPosition(eyesPosition->position());
    if (canLook) {
        const float t = std::min(1.0f, 20.0f * engine::gameTime().deltaTime());
        const glm::quat target = engine::eulerToQuat({desiredY, desiredX, 0.0f});
        glm::quat from = cam().rotation();
        if (glm::dot(from, target) < 0.0f) from = -from;
        cam().setRotation(glm::normalize(from * (1.0f - t) + target * t));
        if (player) player->setEulerAngles({0.0f, desiredX, 0.0f});
    }
    // The desktop cursor is held while the lock is set (the F1 toggle waits for the input's key
    // set to have F1).
    if (engine::Input* in = engine::Input::current(); in && lockCursor != cursorLocked_) {
        in->mouseCaptured = lockCursor;
        cursorLocked_ = lockCursor;
    }
}

void SimpleCamController::describe(engine::Describe<SimpleCamController>& d) {
    d.field(ENGINE_MEMBER(sensivityValue));
    d.field(ENGINE_MEMBER(player));
    d.field(ENGINE_MEMBER(eyesPosition));
    d.field(ENGINE_MEMBER(camTransform));
    d.field(ENGINE_MEMBER(camaraAnimator));
    d.field(ENGINE_MEMBER(desiredX));
    d.field(ENGINE_MEMBER(desiredY));
    d.field(ENGINE_MEMBER(canLook));
    d.field(ENGINE_MEMBER(canMove));
    d.field(ENGINE_MEMBER(lockCursor));
    d.field(ENGINE_MEMBER(dragging));
    d.method(ENGINE_MEMBER(DoOrbit));
    d.method(ENGINE_MEMBER(OnStartOrbit));
    d.method(ENGINE_MEMBER(OnFinishOrbit));
    d.method(ENGINE_MEMBER(OnFixEuler));
    d.method(ENGINE_MEMBER(LookVorhask));
    d.method(ENGINE_MEMBER(EnableAnimator));
}


} // namespace game
