// Colliders: the shapes that the physics world sees. A collider on an object with a Rigidbody
// (on the object or an ancestor) moves with that body; any other collider is static and follows
// its transform. A trigger collider never blocks: it reports objects entering, staying in and
// leaving it. Scale comes from the transform (lossyScale). Static colliders are also what the
// navmesh is built from (collectNavGeometry).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/NavGeometry.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Rigidbody;
struct ColliderProxy; // the backend's record of a collider

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Behaviour, public NavGeometrySource {
    ENGINE_COMPONENT(Collider, Behaviour)
public:
    Collider();
    ~Collider() override;

    // Offset of the shape from the object's origin, in local (scaled) space, metres.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& c);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);

    virtual ColliderShape shape() const = 0;
    // The body this collider moves with (on the object or the nearest ancestor), or null.
    Rigidbody* attachedRigidbody() const;
    // The point of the collider nearest to `point` (world space); `point` itself when inside.
    glm::vec3 closestPoint(const glm::vec3& point) const;
    // World-space axis-aligned bounds (min, max) of the shape.
    std::pair<glm::vec3, glm::vec3> bounds() const;

    static void describe(Describe<Collider>& d);
    void onFieldsChanged() override;

    // The shape's world-space triangles with `area`. Triggers, switched-off colliders and
    // colliders of dynamic bodies give nothing; those of kinematic bodies (door leaves and
    // other parts moved by code) give an exclusion box around the shape instead, so the
    // navmesh runs through where they stand.
    void collectNavGeometry(NavInputGeometry& out, NavArea area) const override;

    ColliderProxy* proxy() const { return proxy_; } // backend use

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    // The shape changed: the world rebuilds it before the next step or query.
    void shapeChanged();
    // The local-space closest point of the shape without the centre (for closestPoint).
    virtual glm::vec3 closestLocal(const glm::vec3& p) const = 0;

private:
    friend class PhysicsWorld;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    ColliderProxy* proxy_ = nullptr;
};

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)
public:
    // Edge lengths in local space, metres (default 1 x 1 x 1).
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& s);
    ColliderShape shape() const override { return ColliderShape::Box; }
    static void describe(Describe<BoxCollider>& d);

protected:
    glm::vec3 closestLocal(const glm::vec3& p) const override;

private:
    glm::vec3 size_{1.0f};
};

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider, Collider)
public:
    // Metres, before scale (the largest axis of lossyScale applies). Default 0.5.
    float radius() const { return radius_; }
    void setRadius(float r);
    ColliderShape shape() const override { return ColliderShape::Sphere; }
    static void describe(Describe<SphereCollider>& d);

protected:
    glm::vec3 closestLocal(const glm::vec3& p) const override;

private:
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider, Collider)
public:
    // Metres, before scale; height is the whole length including both caps (never below 2 x
    // radius). Direction is the local axis of the length: 0 = X, 1 = Y (default), 2 = Z.
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);
    ColliderShape shape() const override { return ColliderShape::Capsule; }
    static void describe(Describe<CapsuleCollider>& d);

protected:
    glm::vec3 closestLocal(const glm::vec3& p) const override;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A static triangle mesh in local space. Always static: under a Rigidbody it follows the
// transform like a trigger and never takes part in the body's dynamics.
class MeshCollider final : public Collider {
    ENGINE_COMPONENT(MeshCollider, Collider)
public:
    // Three indices per triangle into `vertices`; an index out of range drops its triangle.
    void setTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    ColliderShape shape() const override { return ColliderShape::Mesh; }
    static void describe(Describe<MeshCollider>& d);
    std::vector<std::string> validate() const override;

protected:
    glm::vec3 closestLocal(const glm::vec3& p) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
