// The first-person look controller.
#include "ui/SimpleCamController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/AppServices.h"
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

void SimpleCamController::fields(engine::FieldVisitor& v) {
    Base::fields(v);
    v("sensivityValue", sensivityValue)("player", player)("eyesPosition", eyesPosition);
    v("camTransform", camTransform)("camaraAnimator", camaraAnimator);
    v("desiredX", desiredX)("desiredY", desiredY)("canLook", canLook)("canMove", canMove);
    v("lockCursor", lockCursor)("dragging", dragging);
}

void SimpleCamController::methods(engine::MethodRegistry& m) {
    Base::methods(m);
    m.add("DoOrbit", &SimpleCamController::DoOrbit);
    m.add("OnStartOrbit", &SimpleCamController::OnStartOrbit);
    m.add("OnFinishOrbit", &SimpleCamController::OnFinishOrbit);
    m.add("OnFixEuler", &SimpleCamController::OnFixEuler);
    m.add("LookVorhask", &SimpleCamController::LookVorhask);
    m.add("EnableAnimator", &SimpleCamController::EnableAnimator);
}

} // namespace game
