// Walking, crouching, footsteps and what the player's capsule touches.
#include "player/PlayerMovement.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "player/Joystick.h"
#include "player/Jugador.h"
#include "player/PisoCrujiente.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

glm::vec3 limited(glm::vec3 d) {
    const float len2 = glm::dot(d, d);
    return len2 > 1.0f ? d / std::sqrt(len2) : d;
}

float deadZone(float v) {
    if (v > 15.0f) return (v - 15.0f) / 25.0f;
    if (v < -15.0f) return (v + 15.0f) / 25.0f;
    return 0.0f;
}

} // namespace

void PlayerMovement::awake() {
    instance = this;
    UseMobileInput = true;
}

PlayerMovement::~PlayerMovement() {
    if (instance == this) instance = nullptr;
}

void PlayerMovement::start() {
    charController = getComponent<engine::CharacterController>();
    UpdateStandUp(true);
    draggingCorpse = false;
    canControl = true;
}

glm::vec2 PlayerMovement::InputFromJoystick(glm::vec2 offset) {
    return {deadZone(offset.x), deadZone(offset.y)};
}

std::string PlayerMovement::SurfaceOfTag(const std::string& tag) {
    if (tag == "agua") return "water";
    if (tag == "Escalera") return "stairs";
    if (tag == "brick" || tag == "grass") return tag;
    return "wood";
}

void PlayerMovement::lateUpdate() {
    if (!canControl) return;
    if (pcBoostEnabled)
        movementSpeed = 8.0f;
    else
        movementSpeed = (standup ? 3.5f : 2.0f) - (draggingCorpse ? 1.0f : 0.0f);

    if (pc) {
        const engine::Input* in = engine::Input::current();
        m_Input =
            in ? glm::vec2(in->getAxis("Horizontal"), in->getAxis("Vertical")) : glm::vec2(0.0f);
    } else {
        m_Input = joystick ? InputFromJoystick(joystick->Offset()) : glm::vec2(0.0f);
    }

    engine::CharacterController* cc = charController.get();
    SKIP_IF(cc == nullptr, "the player has no character controller");
    const float dt = engine::gameTime().deltaTime();
    const engine::Transform& body = transform();
    if (boosted && SimpleCamController::instance) {
        movementSpeed = 5.0f;
        const engine::Transform& rig = SimpleCamController::instance->transform();
        const glm::vec3 dir = limited(rig.forward() * m_Input.y + rig.right() * m_Input.x);
        cc->move(dir * 5.0f * dt);
        return;
    }
    const glm::vec3 dir = limited(body.forward() * m_Input.y + body.right() * m_Input.x);
    glm::vec3 motion = dir * movementSpeed * dt;
    motion.y = applyGravity ? -gravity_factor * dt : dir.y * movementSpeed * dt;
    cc->move(motion + trampolineVector);
}

void PlayerMovement::UpdateStandUp(bool set) {
    if (feetPosition) feetPosition->setLocalPosition({0.0f, set ? -0.6f : -0.15f, 0.0f});
    if (engine::CharacterController* cc = charController.get()
                                              ? charController.get()
                                              : getComponent<engine::CharacterController>())
        cc->setHeight(set ? height_levantado : height_agachado);
    if (eyesTrans)
        eyesTrans->setLocalPosition(
            {0.0f, set ? altura_eyes_levantado : altura_eyes_agachado, 0.0f});
    // Riding the pig parents the body to its mount point once the pig exists.
    standup = set;
    for (std::size_t i = 0; i < standupIcons.size() && i < 2; ++i)
        if (engine::GameObject* icon = standupIcons[i].get()) icon->setActive((i == 0) == set);
}

void PlayerMovement::SwitchStandUp() {
    if (standup)
        UpdateStandUp(false);
    else if (CanStandup())
        UpdateStandUp(true);
}

bool PlayerMovement::CanStandup() const {
    engine::QueryFilter filter;
    filter.layers = engine::LayerMask::fromNames(techo);
    engine::Physics::syncTransforms();
    return !engine::Physics::raycast(transform().position(), {0.0f, 1.0f, 0.0f}, 1.5f, filter);
}

void PlayerMovement::StartFootSteps() {
    if (SimpleCamController::instance) SimpleCamController::instance->EnableAnimator();
    if (footstepRoutine_) stopRoutine(footstepRoutine_);
    footstepRoutine_ = startRoutine(footsteps());
}

void PlayerMovement::StopFootSteps() {
    if (footstepRoutine_) stopRoutine(footstepRoutine_);
    footstepRoutine_ = {};
}

engine::Routine PlayerMovement::footsteps() {
    for (;;) {
        // The capsule is looked up anew on every step, never kept across a wait.
        const bool walking = [this] {
            const engine::CharacterController* cc = charController.get();
            return canControl && cc && cc->isGrounded() && glm::length(cc->velocity()) > 0.5f;
        }();
        if (walking) {
            PlayFootstepSounds();
            co_await engine::wait(engine::random().range(0.5f, 0.65f));
        } else {
            co_await engine::wait(0.2f);
        }
    }
}

void PlayerMovement::PlayFootstepSounds() {
    const Jugador* player = Jugador::find();
    if (player && player->isHidden) return;
    engine::AudioManager* audio = engine::AudioManager::current();
    if (!audio) return;
    // One of the five "playerstep_" cues of the surfaces.
    const std::string cue =
        "playerstep_" + (lastSurface.empty() ? std::string("wood") : lastSurface);
    audio->playCue(cue);
}

void PlayerMovement::onControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (!hit.collider) return;
    engine::GameObject& other = hit.collider->gameObject();
    lastSurface = SurfaceOfTag(other.tag());
    engine::Rigidbody* rb = hit.collider->attachedRigidbody();
    if (!rb || rb->isKinematic()) {
        if (other.compareTag("creak"))
            if (PisoCrujiente* piece = other.getComponentInParent<PisoCrujiente>()) piece->Creak();
        return;
    }
    engine::GameObject& bodyObject = rb->gameObject();
    if ((bodyObject.compareTag("Hueso") || bodyObject.compareTag("Pig")) &&
        glm::length(rb->velocity()) < 0.3f) {
        // The capsule's velocity is already that of the blocked move when this is reported, so
        // the shove follows the direction the capsule was moving in.
        const glm::vec3 d = hit.moveDirection;
        if (glm::dot(d, d) > 0.0f)
            rb->addForce(glm::normalize(d) * rb->mass() * 2.0f, engine::ForceMode::Impulse);
    }
}

void PlayerMovement::fields(engine::FieldVisitor& v) {
    Base::fields(v);
    v("eyesTrans", eyesTrans)("m_Input", m_Input)("UseMobileInput", UseMobileInput)("pc", pc);
    v("boosted", boosted)("standup", standup)("draggingCorpse", draggingCorpse);
    v("canControl", canControl)("movementSpeed", movementSpeed)("charController", charController);
    v("trampolineVector", trampolineVector)("gravity_factor", gravity_factor);
    v("inLadder", inLadder)("applyGravity", applyGravity)("standupIcons", standupIcons);
    v("height_levantado", height_levantado)("altura_eyes_levantado", altura_eyes_levantado);
    v("height_agachado", height_agachado)("altura_eyes_agachado", altura_eyes_agachado);
    v("feetPosition", feetPosition)("joystick", joystick)("pcBoostEnabled", pcBoostEnabled);
    v("lastSurface", lastSurface)("techo", techo);
}

void PlayerMovement::methods(engine::MethodRegistry& m) {
    Base::methods(m);
    m.add("UpdateStandUp", &PlayerMovement::UpdateStandUp);
    m.add("SwitchStandUp", &PlayerMovement::SwitchStandUp);
    m.add("CanStandup", &PlayerMovement::CanStandup);
    m.add("StartFootSteps", &PlayerMovement::StartFootSteps);
    m.add("StopFootSteps", &PlayerMovement::StopFootSteps);
    m.add("PlayFootstepSounds", &PlayerMovement::PlayFootstepSounds);
}

} // namespace game
