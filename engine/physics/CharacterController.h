// CharacterController: an upright capsule moved by game code with move(), which sweeps it
// through the world and slides it along what it hits. It climbs steps up to stepOffset, stands
// on slopes up to slopeLimit, keeps skinWidth away from surfaces and rides what it stands on
// (a platform or an animal's back carries it). It is a collider too: triggers see it, bodies
// are blocked by it, and collisions with it can be ignored per layer or per collider.
// A path-following agent (AIPath) on the same object walks through it; it never adds to the
// navmesh.
#pragma once

#include "engine/nav/AIPath.h"
#include "engine/physics/Collider.h"

namespace engine {

// Bits of what the last move touched.
namespace CollisionFlags {
inline constexpr int None = 0;
inline constexpr int Sides = 1;
inline constexpr int Above = 2;
inline constexpr int Below = 4;
} // namespace CollisionFlags

class CharacterController final : public CapsuleCollider, public NavAgentMotor {
    ENGINE_COMPONENT(CharacterController, CapsuleCollider)
public:
    CharacterController();

    // Degrees, 0..180 (default 45): the steepest ground it stands on and walks up.
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees);
    // Metres >= 0 (default 0.3): the highest step it climbs.
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float metres);
    // Metres > 0 (default 0.08): the gap it keeps from surfaces.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float metres);
    // A move shorter than this (metres) is not made (default 0.001).
    float minMoveDistance() const { return minMoveDistance_; }
    void setMinMoveDistance(float metres) { minMoveDistance_ = metres < 0.0f ? 0.0f : metres; }

    // Moves by `motion` (world metres) with collisions; returns the CollisionFlags bits.
    // A disabled or inactive controller does not move and returns None.
    int move(const glm::vec3& motion);
    // Moves at `speed` (m/s, horizontal) for the frame's delta time with gravity; returns
    // whether it stands on the ground afterwards.
    bool simpleMove(const glm::vec3& speed);

    bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
    int collisionFlags() const { return flags_; }
    // The displacement of the last move divided by the frame's delta time, m/s.
    const glm::vec3& velocity() const { return velocity_; }
    // What the controller stood on after its last move, or null.
    Collider* ground() const { return ground_.get(); }

    static void describe(Describe<CharacterController>& d);

    // ---- NavAgentMotor
    void moveBody(const glm::vec3& displacement) override { move(displacement); }
    bool bodyGrounded() const override { return isGrounded(); }
    // Where the capsule's skin touches the ground: the bottom of the capsule less skinWidth.
    glm::vec3 bodyFeet() const override;
    // Sets the transform so that bodyFeet() is `feet`; the next move starts from there.
    void placeBody(const glm::vec3& feet) override;
    // A moving body: nothing for the navmesh.
    void collectNavGeometry(NavInputGeometry& out, NavArea area) const override;

private:
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;
    int flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0.0f};
    float fallSpeed_ = 0.0f; // simpleMove's own gravity, m/s downwards
    Ref<Collider> ground_;
    glm::vec3 groundLocalPoint_{0.0f}; // where it stands, in the ground's local space
    float groundYaw_ = 0.0f;           // the ground's yaw when it landed, degrees
    glm::vec3 restCentre_{0.0f};       // the capsule's centre where the last move left it
};

} // namespace engine
