// What the physics world tells components: a component that wants trigger, collision or
// controller-hit calls also derives from PhysicsCallbacks,
//
//   class HidingSpot : public engine::Behaviour, public engine::PhysicsCallbacks { ... };
//
// and receives them while it is active and enabled. Calls go to the components of the
// collider's object and, when the collider moves with a Rigidbody on an ancestor, to the
// components of the body's object too. They arrive after the fixed step that found them;
// colliders and bodies added, removed or changed from inside a call take effect at the end of
// that step. Stay calls go only to components that override onTriggerStay or onCollisionStay:
// the world finds out from the first call (the base versions mark the component as not
// listening; an override must not call them) and stops telling pairs nobody listens to until
// the components of their objects change.
#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};   // world space
    glm::vec3 normal{0.0f};  // unit, pointing from the other collider towards this one
    float separation = 0.0f; // metres; negative while penetrating
};

// One side's view of a collision: `collider` is the other collider.
struct Collision {
    Collider* thisCollider = nullptr; // never null while the call runs
    Collider* collider = nullptr;     // never null while the call runs
    Rigidbody* rigidbody = nullptr;   // the other side's body, or null for a static collider
    glm::vec3 relativeVelocity{0.0f}; // other's velocity minus ours before the step, m/s
    std::vector<ContactPoint> contacts;
    GameObject& gameObject() const; // the other collider's object
};

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr; // what the controller ran into
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 moveDirection{0.0f}; // unit direction of the move that hit
    float moveLength = 0.0f;       // metres that move still had to go
};

class PhysicsCallbacks {
public:
    virtual ~PhysicsCallbacks() = default;
    virtual void onTriggerEnter(Collider& /*other*/) {}
    // Once per fixed step while the other collider stays inside.
    virtual void onTriggerStay(Collider& /*other*/) { ignoresTriggerStay_ = true; }
    // Also when either collider is disabled, deactivated or destroyed while inside.
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) { ignoresCollisionStay_ = true; }
    virtual void onCollisionExit(const Collision& /*collision*/) {}
    // During CharacterController::move, for each collider the move ran into.
    virtual void onControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

    // Whether a stay call reached an override (false once the base version has run).
    bool listensForTriggerStay() const { return !ignoresTriggerStay_; }
    bool listensForCollisionStay() const { return !ignoresCollisionStay_; }

private:
    bool ignoresTriggerStay_ = false;
    bool ignoresCollisionStay_ = false;
};

} // namespace engine
