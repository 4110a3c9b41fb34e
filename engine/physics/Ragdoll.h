// Ragdoll: a helper on the root of a bone hierarchy whose bones carry Rigidbodies (joined by
// CharacterJoints). It records the rest pose of every bone, switches all bones kinematic (the
// animation moves them) or dynamic (they fall), and puts them back in the recorded pose.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Collider;

class Ragdoll final : public Component {
    ENGINE_COMPONENT(Ragdoll, Component)
public:
    struct Bone {
        Ref<Rigidbody> body;
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Finds every Rigidbody below this object (inactive ones too) and records its local pose.
    void recordRestPose();
    // Every bone back to its recorded local pose, at rest; kinematic when `kinematic`.
    void restorePose(bool kinematic = true);
    void setKinematic(bool kinematic);
    void setCollisionDetectionMode(CollisionDetectionMode mode);
    // No bone collides with `other` (the character's own capsule, say) while `ignore`.
    void ignoreCollisionsWith(Collider& other, bool ignore = true);

    const std::vector<Bone>& bones() const { return bones_; }

private:
    std::vector<Bone> bones_;
};

} // namespace engine
