// PlayerMovement: walks the player's capsule from the joystick (or the desktop axes), crouches
// and stands up, plays footsteps by surface, creaks the floor pieces it steps on and shoves
// loose bones and the pig.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsCallbacks.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class CharacterController;
}

namespace game {

class Joystick;

class PlayerMovement : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(PlayerMovement, engine::Behaviour)
public:
    static inline engine::Ref<PlayerMovement> instance;

    engine::Ref<engine::Transform> eyesTrans; // the eye point; the camera rig sits here
    glm::vec2 m_Input{0.0f};                  // last input, x sideways, y forward, -1..1-ish
    bool UseMobileInput = false;              // touch controls in use (set at creation)
    bool pc = false;                          // read the "Horizontal"/"Vertical" axes
    bool boosted = false;                     // fly where the camera looks at 5 m/s
    bool standup = true;                      // standing (true) or crouching
    bool draggingCorpse = false;              // dragging a body: 1 m/s slower
    bool canControl = false;                  // movement input is applied
    float movementSpeed = 2.8f;               // m/s, recomputed every frame
    engine::Ref<engine::CharacterController> charController; // taken from this object at start
    glm::vec3 trampolineVector{0.0f};                        // metres added to every frame's move
    float gravity_factor = 4.0f;                             // m/s downwards while gravity applies
    bool inLadder = false;                                   // inside a climbing zone
    bool applyGravity = true;
    // The crouch button's two icons: [0] shown while standing, [1] while crouching.
    std::vector<engine::Ref<engine::GameObject>> standupIcons;
    float height_levantado = 1.65f;              // capsule height standing, m
    float altura_eyes_levantado = 0.75f;         // eye height standing (local y), m
    float height_agachado = 0.5f;                // capsule height crouching, m
    float altura_eyes_agachado = 0.15f;          // eye height crouching, m
    engine::Ref<engine::Transform> feetPosition; // feet marker; may be null
    engine::Ref<Joystick> joystick;              // the on-screen joystick; may be null
    bool pcBoostEnabled = false;                 // fixed 8 m/s (the desktop speed-up key)
    std::string lastSurface;                     // surface last touched, for footstep cues
    std::string techo;                           // layer names that count as a ceiling ("a,b")

    void UpdateStandUp(bool set);
    void SwitchStandUp();
    // Nothing on the ceiling layers within 1.5 m straight above the body.
    bool CanStandup() const;
    void StartFootSteps();
    void StopFootSteps();
    void PlayFootstepSounds();

    // Joystick offset (canvas units) to input: a dead zone of 15, full deflection at 40.
    static glm::vec2 InputFromJoystick(glm::vec2 offset);
    // The surface name of a collider tag ("agua" sounds as "water"; unknown tags as "wood").
    static std::string SurfaceOfTag(const std::string& tag);

    void onControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    static void describe(engine::Describe<PlayerMovement>& d);

protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    engine::Routine footsteps();
    engine::RoutineHandle footstepRoutine_;
};

} // namespace game
