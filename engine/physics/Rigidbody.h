// Rigidbody: makes an object and the colliders below it (down to the next Rigidbody) one moving
// body. A dynamic body drives its transform; a kinematic body follows its transform and pushes
// dynamic bodies out of the way. Hiding the object takes the body out of the world; showing it
// puts it back where the transform is, at rest.
#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct BodyProxy; // the backend's record of a body

ENGINE_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative)
ENGINE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// Freeze flags of Rigidbody::constraints (a bit set).
namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = 14;
inline constexpr int FreezeRotation = 112;
inline constexpr int FreezeAll = 126;
} // namespace RigidbodyConstraints

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody, Component)
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; } // kg, > 0 (smaller values are raised to 1e-4)
    void setMass(float kg);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool gravity);
    float drag() const { return drag_; } // linear damping, 1/s, >= 0
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; } // 1/s, >= 0 (default 0.05)
    void setAngularDrag(float drag);
    int constraints() const { return constraints_; } // RigidbodyConstraints bits
    void setConstraints(int flags);
    CollisionDetectionMode collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode mode);

    glm::vec3 velocity() const; // m/s, world space
    void setVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const; // radians/s, world space
    void setAngularVelocity(const glm::vec3& w);

    // Local space, metres. Worked out from the colliders (volume-weighted centres) until set.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;

    // Forces act during the next fixed step and are then cleared. Force and Acceleration are
    // per second (N, m/s^2); Impulse (N s) and VelocityChange (m/s) act at once.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `center` that falls off linearly to nothing at `radius` (metres; 0 =
    // no fall-off), measured from the body's centre of mass. `upwardsModifier` moves the
    // apparent centre down by that many metres, lifting what it throws.
    void addExplosionForce(float force, const glm::vec3& center, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Moves a kinematic body to a pose (it sweeps there during the next step); on a dynamic
    // body it teleports.
    void movePosition(const glm::vec3& p);
    void moveRotation(const glm::quat& q);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    static void describe(Describe<Rigidbody>& d);
    void onFieldsChanged() override;

    BodyProxy* proxy() const { return proxy_; } // backend use

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    void changed(); // settings changed: pushed to the body before the next step

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
    glm::vec3 velocity_{0.0f}; // kept while the body is out of the world
    glm::vec3 angularVelocity_{0.0f};
    glm::vec3 centerOfMass_{0.0f};
    bool centerOfMassSet_ = false;
    BodyProxy* proxy_ = nullptr;
};

} // namespace engine
