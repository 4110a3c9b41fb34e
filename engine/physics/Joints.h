// Joints: constraints between the Rigidbody of this object and a connected body (or a fixed
// point of the world when there is none). A joint needs a Rigidbody on its own object; it is
// built when both bodies are in the world and removed when either leaves.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

class Rigidbody;
struct JointProxy; // the backend's record of a joint

class Joint : public Component {
    ENGINE_COMPONENT(Joint, Component)
public:
    Joint();
    ~Joint() override;

    Ref<Rigidbody> connectedBody; // null: the joint holds on to the world
    // Where the joint sits, in this object's local space / the connected body's local space
    // (world space without a connected body), metres.
    glm::vec3 anchor{0.0f};
    glm::vec3 connectedAnchor{0.0f};
    // The connected anchor is worked out from `anchor` when the joint is built.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false; // whether the two bodies collide with each other

    static void describe(Describe<Joint>& d);
    std::vector<std::string> validate() const override;
    void onFieldsChanged() override;
    // The joint is rebuilt from its fields before the next step.
    void changed();

    JointProxy* proxy() const { return proxy_; } // backend use

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    JointProxy* proxy_ = nullptr;
};

// Pulls the anchors together like a damped spring.
class SpringJoint final : public Joint {
    ENGINE_COMPONENT(SpringJoint, Joint)
public:
    float spring = 10.0f;     // stiffness, N/m, >= 0
    float damper = 0.2f;      // N s/m, >= 0
    float minDistance = 0.0f; // metres of free play before the spring pulls
    float maxDistance = 0.0f;
    static void describe(Describe<SpringJoint>& d);
};

// A ball-and-socket with a cone of swing and a range of twist: the joint of a ragdoll's limbs.
class CharacterJoint final : public Joint {
    ENGINE_COMPONENT(CharacterJoint, Joint)
public:
    glm::vec3 axis{1.0f, 0.0f, 0.0f};      // twist axis, local
    glm::vec3 swingAxis{0.0f, 1.0f, 0.0f}; // local
    float lowTwistLimit = -20.0f;          // degrees, -180..0
    float highTwistLimit = 70.0f;          // degrees, 0..180
    float swing1Limit = 40.0f;             // degrees about swingAxis, 0..180
    float swing2Limit = 40.0f;             // degrees about the third axis, 0..180
    static void describe(Describe<CharacterJoint>& d);
};

} // namespace engine
