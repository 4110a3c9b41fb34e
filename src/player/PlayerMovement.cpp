// Walking, crouching, footsteps and what the player's capsule touches.
#include "player/PlayerMovement.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/Joystick.h"
#include "player/Jugador.h"
#include "player/PisoCrujiente.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

// Drives the player's capsule from input and reacts to what it touches. Each frame lateUpdate
// picks a speed, reads the axes or the joystick and moves the character controller. Contacts
// arrive in onControllerColliderHit, which stores lastSurface, sets off creaking floors and shoves
// loose bodies. The footstep routine runs on its own timing between StartFootSteps and
// StopFootSteps and reads lastSurface for its cue. UpdateStandUp keeps capsule height, eyes, feet
// marker and icons in step with standup.
glm::vec3 limited(glm::vec3 d) {
    const float len2 = glm::dot(d, d);
    return len2 > 1.0f ? d / std::sqrt(len2) : d;
}

// Subtracting the 15 makes movement grow from zero at the edge instead of jumping: 16 gives 0.04,
// 40 gives 1, -40 gives -1. Larger offsets exceed 1 and are cut later by limited().
float deadZone(float v) {
    if (v > 15.0f) return (v - 15.0f) / 25.0f;
    if (v < -15.0f) return (v + 15.0f) / 25.0f;
    return 0.0f;
}

} // namespace

void PlayerMovement::awake() {
    UseMobileInput = true;
}

void PlayerMovement::start() {
    charController = getComponent<engine::CharacterController>();
    // Comes after the controller lookup and puts the capsule, eyes and icons in the standing
    // state, whatever the scene was saved with.
    UpdateStandUp(true);
    draggingCorpse = false;
    canControl = true;
}

// Each axis has its own dead zone, so a small sideways drift is dropped while pushing forward:
// (10, 40) becomes (0, 1).
glm::vec2 PlayerMovement::InputFromJoystick(glm::vec2 offset) {
    return {deadZone(offset.x), deadZone(offset.y)};
}

// The result completes a "playerstep_" cue name, so it has to be one of a fixed set. Tags that
// already are surface names pass unchanged; others, "creak" among them, count as wood.
std::string PlayerMovement::SurfaceOfTag(const std::string& tag) {
    if (tag == "agua") return "water";
    if (tag == "Escalera") return "stairs";
    for (const char* surface : {"brick", "grass", "metal", "concrete", "dirt", "hay"})
        if (tag == surface) return tag;
    return "wood";
}

void PlayerMovement::lateUpdate() {
    // Gravity is applied further down, so without control the capsule does not fall either.
    if (!canControl) return;
    // The boost ignores stance and dragging. Otherwise standing gives 3.5 and crouching 2, less 1
    // when dragging: 2.5 or 1 m/s.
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
    // Directions come from the camera rig, so looking up and pushing forward climbs. Returning
    // early leaves out gravity and trampolineVector.
    if (boosted && SimpleCamController::instance) {
        movementSpeed = 5.0f;
        const engine::Transform& rig = SimpleCamController::instance->transform();
        const glm::vec3 dir = limited(rig.forward() * m_Input.y + rig.right() * m_Input.x);
        cc->move(dir * 5.0f * dt);
        return;
    }
    // Limiting keeps diagonals from being faster: (1, 1) has length 1.41 and is cut to 1. Shorter
    // input is kept, so a half-pushed joystick walks at half speed.
    const glm::vec3 dir = limited(body.forward() * m_Input.y + body.right() * m_Input.x);
    glm::vec3 motion = dir * movementSpeed * dt;
    // Gravity is a constant falling speed, not an acceleration, and replaces the vertical part of
    // the input. With it off, the capsule can move vertically only as far as its own axes are
    // tilted.
    motion.y = applyGravity ? -gravity_factor * dt : dir.y * movementSpeed * dt;
    // trampolineVector is already a distance for this frame, so it is not multiplied by dt.
    cc->move(motion + trampolineVector);
}

// Applies the stance without checking for headroom; SwitchStandUp does that check before standing
// up.
void PlayerMovement::UpdateStandUp(bool set) {
    if (feetPosition) feetPosition->setLocalPosition({0.0f, set ? -0.6f : -0.15f, 0.0f});
    // The fallback lookup lets this work before start has stored the controller.
    if (engine::CharacterController* cc = charController.get()
                                              ? charController.get()
                                              : getComponent<engine::CharacterController>())
        cc->setHeight(set ? height_levantado : height_agachado);
    if (eyesTrans)
        eyesTrans->setLocalPosition(
            {0.0f, set ? altura_eyes_levantado : altura_eyes_agachado, 0.0f});
    // Riding the pig parents the body to its mount point once the pig exists.
    standup = set;
    // Icon 0 is active when standing and icon 1 when crouching. For set = false, index 0 gives
    // true == false, so hidden, and index 1 gives false == false, so shown.
    for (std::size_t i = 0; i < standupIcons.size() && i < 2; ++i)
        if (engine::GameObject* icon = standupIcons[i].get()) icon->setActive((i == 0) == set);
}

// Crouching is always possible. Under a low ceiling the press does nothing and the player stays
// crouched.
void PlayerMovement::SwitchStandUp() {
    if (standup)
        UpdateStandUp(false);
    else if (CanStandup())
        UpdateStandUp(true);
}

// Casts one ray straight up from the body's position, so only what lies above that point counts.
// The filter leaves out layers not named in techo.
bool PlayerMovement::CanStandup() const {
    engine::QueryFilter filter;
    filter.layers = engine::LayerMask::fromNames(techo);
    // Brings the physics scene up to date with transforms changed since its last step, so the ray
    // does not test old positions.
    engine::Physics::syncTransforms();
    return !engine::Physics::raycast(transform().position(), {0.0f, 1.0f, 0.0f}, 1.5f, filter);
}

void PlayerMovement::StartFootSteps() {
    if (SimpleCamController::instance) SimpleCamController::instance->EnableAnimator();
    // Stops a running routine first; two at once would double the footsteps.
    if (footstepRoutine_) stopRoutine(footstepRoutine_);
    footstepRoutine_ = startRoutine(footsteps());
}

// Clearing the handle makes a second call harmless. The camera animator that StartFootSteps
// enabled is left as it is.
void PlayerMovement::StopFootSteps() {
    if (footstepRoutine_) stopRoutine(footstepRoutine_);
    footstepRoutine_ = {};
}

// Never ends by itself; it runs until StopFootSteps or a restart stops it.
engine::Routine PlayerMovement::footsteps() {
    for (;;) {
        // The capsule is looked up anew on every step, never kept across a wait.
        const bool walking = [this] {
            const engine::CharacterController* cc = charController.get();
            // The controller must be on the ground, so falling is silent. The 0.5 m/s threshold
            // still lets the slowest full-input walk, 1 m/s crouched and dragging, be heard.
            return canControl && cc && cc->isGrounded() && glm::length(cc->velocity()) > 0.5f;
        }();
        if (walking) {
            PlayFootstepSounds();
            co_await engine::wait(engine::random().range(0.5f, 0.65f));
        } else {
            // Checks often while idle, so the first step sounds within about 0.2 s of setting off.
            co_await engine::wait(0.2f);
        }
    }
}

// A hidden player makes no sound; if no player is found, the step still plays. Before anything has
// been touched, lastSurface is empty and wood is used.
void PlayerMovement::PlayFootstepSounds() {
    const Jugador* player = Jugador::find();
    if (player && player->isHidden) return;
    engine::AudioManager* audio = engine::AudioManager::current();
    if (!audio) return;
    // One of the "playerstep_" cues of the surfaces.
    const std::string cue =
        "playerstep_" + (lastSurface.empty() ? std::string("wood") : lastSurface);
    audio->playCue(cue);
}

void PlayerMovement::onControllerColliderHit(const engine::ControllerColliderHit& hit) {
    if (!hit.collider) return;
    engine::GameObject& other = hit.collider->gameObject();
    // Set before the body checks, so fixed scenery and loose things alike can change the footstep
    // sound.
    lastSurface = SurfaceOfTag(other.tag());
    engine::Rigidbody* rb = hit.collider->attachedRigidbody();
    // Without a movable body there is nothing to shove. The tag is read from the touched collider,
    // while the PisoCrujiente component may sit on a parent.
    if (!rb || rb->isKinematic()) {
        if (other.compareTag("creak"))
            if (PisoCrujiente* piece = other.getComponentInParent<PisoCrujiente>()) piece->Creak();
        return;
    }
    // The tags below are checked on the body's object, since the touched collider may belong to a
    // child of it.
    engine::GameObject& bodyObject = rb->gameObject();
    // Contacts repeat while the player pushes, so only a nearly still body is shoved; otherwise
    // the impulses would add up.
    if ((bodyObject.compareTag("Hueso") || bodyObject.compareTag("Pig")) &&
        glm::length(rb->velocity()) < 0.3f) {
        // The capsule's velocity is already that of the blocked move when this is reported, so
        // the shove follows the direction the capsule was moving in.
        const glm::vec3 d = hit.moveDirection;
        // Normalizing a zero vector would divide by zero. Scaling the impulse by mass gives the
        // same 2 m/s change to light and heavy bodies: 10 kg gets 20 N·s.
        if (glm::dot(d, d) > 0.0f)
            rb->addForce(glm::normalize(d) * rb->mass() * 2.0f, engine::ForceMode::Impulse);
    }
}

void PlayerMovement::describe(engine::Describe<PlayerMovement>& d) {
    d.doc("walks and crouches the player's capsule, plays footsteps and shoves loose things");
    d.field(ENGINE_MEMBER(eyesTrans)).doc("the eye point, where the camera rig sits");
    d.field(ENGINE_MEMBER(m_Input)).state().doc("the last input: x sideways, y forward");
    d.field(ENGINE_MEMBER(UseMobileInput)).state().doc("touch controls in use");
    d.field(ENGINE_MEMBER(pc)).doc("walk from the Horizontal and Vertical axes, not the joystick");
    d.field(ENGINE_MEMBER(boosted)).state().doc("fly where the camera looks at 5 m/s");
    d.field(ENGINE_MEMBER(standup)).state().doc("standing (true) or crouching");
    d.field(ENGINE_MEMBER(draggingCorpse)).state().doc("dragging a body: 1 m/s slower");
    d.field(ENGINE_MEMBER(canControl)).state().doc("movement input is applied");
    d.field(ENGINE_MEMBER(movementSpeed))
        .state()
        .unit("m/s")
        .doc("walking speed, recomputed every frame");
    d.field(ENGINE_MEMBER(charController))
        .state()
        .doc("the capsule that is moved, taken from this object at start");
    d.field(ENGINE_MEMBER(trampolineVector)).state().unit("m").doc("added to every frame's move");
    // The lower bound matters because lateUpdate negates this value: a negative one would lift the
    // player.
    d.field(ENGINE_MEMBER(gravity_factor))
        .unit("m/s")
        .range(0, std::nullopt)
        .doc("falling speed while gravity applies");
    d.field(ENGINE_MEMBER(inLadder)).state().doc("inside a climbing zone");
    d.field(ENGINE_MEMBER(applyGravity)).doc("the capsule falls; off, it moves along its input");
    d.field(ENGINE_MEMBER(standupIcons))
        .doc("the crouch button's icons: [0] shown standing, [1] crouching");
    d.field(ENGINE_MEMBER(height_levantado))
        .unit("m")
        .range(0, std::nullopt)
        .doc("capsule height standing");
    d.field(ENGINE_MEMBER(altura_eyes_levantado)).unit("m").doc("eye height standing (local y)");
    d.field(ENGINE_MEMBER(height_agachado))
        .unit("m")
        .range(0, std::nullopt)
        .doc("capsule height crouching");
    d.field(ENGINE_MEMBER(altura_eyes_agachado)).unit("m").doc("eye height crouching (local y)");
    d.field(ENGINE_MEMBER(feetPosition)).doc("the feet marker, moved with the crouch");
    d.field(ENGINE_MEMBER(joystick)).doc("the on-screen joystick read for walking");
    d.field(ENGINE_MEMBER(pcBoostEnabled)).state().doc("the desktop speed-up key: 8 m/s");
    d.field(ENGINE_MEMBER(lastSurface)).state().doc("the surface last touched, for footsteps");
    // Turned into a layer mask on each CanStandup call, so a change counts from the next check.
    d.field(ENGINE_MEMBER(techo)).doc("layer names that count as a ceiling, comma-separated");
    d.method(ENGINE_MEMBER(UpdateStandUp)).doc("stands up (true) or crouches (false)");
    d.method(ENGINE_MEMBER(SwitchStandUp))
        .doc("the crouch button: stands up only if there is room");
    d.method(ENGINE_MEMBER(CanStandup)).doc("nothing on the ceiling layers within 1.5 m above");
    d.method(ENGINE_MEMBER(StartFootSteps));
    d.method(ENGINE_MEMBER(StopFootSteps));
    d.method(ENGINE_MEMBER(PlayFootstepSounds)).doc("one footstep of the last surface");
    d.singleton(&PlayerMovement::instance);
}

} // namespace game
