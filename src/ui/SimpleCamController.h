// SimpleCamController: the first-person look. Drags turn the wanted yaw and pitch; every frame
// the camera turns smoothly towards them, the body takes the yaw at once, and the rig (this
// object) sits at the player's eyes while it may move.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Animator;
}

namespace game {

class SimpleCamController : public engine::Behaviour {
    ENGINE_COMPONENT(SimpleCamController, engine::Behaviour)
public:
    static inline engine::Ref<SimpleCamController> instance;

    // The frame time a drag's delta is scaled by, whatever the frame rate (one 60 fps frame).
    static constexpr float kDragSeconds = 1.0f / 60.0f;

    float sensivityValue = 25.0f;                 // degrees per drag unit per 1/60 s
    engine::Ref<engine::Transform> player;        // the body, turned with the yaw; may be null
    engine::Ref<engine::Transform> eyesPosition;  // where the rig sits; may be null
    engine::Ref<engine::Transform> camTransform;  // what is rotated; null: this object
    engine::Ref<engine::Animator> camaraAnimator; // walking sway; may be null
    float desiredX = 0.0f;                        // wanted yaw, degrees, unbounded
    float desiredY = 0.0f;                        // wanted pitch, degrees, [-90, 90]
    bool canLook = false;                         // drags turn the view
    bool canMove = true;                          // the rig follows eyesPosition
    bool lockCursor = false; // desktop cursor lock (F1); the desktop controls apply it
    bool dragging = false;   // a drag on the look area is in progress

    // Turns the wanted angles by a drag of `delta` units; ignored unless looking is allowed and
    // a drag is in progress (or the input comes from the desktop, `pc`).
    void DoOrbit(glm::vec2 delta, bool pc);
    void OnStartOrbit();
    void OnFinishOrbit(glm::vec2 delta);
    // Hands the view back at these Euler angles (degrees) at once.
    void OnFixEuler(glm::vec3 finalEuler);
    // The player is caught: the view turns to the butcher.
    void LookVorhask();
    // Into a hiding spot whose camera point is `camPosition`: looking off, the rig there.
    void HideIn(engine::Transform& camPosition);
    // Out of a hiding spot: the body to `exitPoint`, the rig to the eyes facing the spot's
    // camera direction, level, looking on.
    void HideOut(engine::Transform& camPosition, engine::Transform& exitPoint);
    void EnableAnimator() {}

    engine::Transform& cam() { return camTransform ? *camTransform : transform(); }

    static void describe(engine::Describe<SimpleCamController>& d);

protected:
    void awake() override;
    void lateUpdate() override;
};

} // namespace game
