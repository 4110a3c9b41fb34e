// Transform: position, rotation and scale of a game object and its place in the hierarchy.
// Local values are stored; world values are derived and cached until something above changes.
#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
    ENGINE_COMPONENT(Transform, Component)
public:
    Transform();

    // ---- hierarchy
    Transform* parent() const { return parent_; }
    Transform& root();
    // Re-parents under `parent` (null: to the scene root). With `worldPositionStays` the world
    // pose is kept and the local values change; without it the local values are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // A descendant by name path relative to this one ("Arm/Hand"), or null.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    // Grows by one with every re-parenting anywhere; systems that cache who sits under whom
    // (the physics world's bodies and colliders) compare it to know when to look again.
    static std::uint64_t hierarchyVersion() { return hierarchyVersion_; }

    // ---- local pose
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p);
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s);
    void setLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    // ---- world pose
    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const; // +Z of the object in world space
    glm::vec3 right() const;   // +X
    glm::vec3 up() const;      // +Y
    void setForward(const glm::vec3& direction);

    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void lookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});
    // Adds a rotation (Euler degrees) about the object's own axes or the world axes.
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void translate(const glm::vec3& offset, Space space = Space::Self);

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const; // rotation only
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 transformVector(const glm::vec3& local) const; // rotation and scale

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    static void describe(Describe<Transform>& d);

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Scene;

    void markDirty();
    void updateWorld() const;
    void detachFromParentList();

    static inline std::uint64_t hierarchyVersion_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable bool dirty_ = true;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine
