// What the colliders hand to the navmesh: each shape as world-space triangles (spheres and
// capsules as faceted solids), an exclusion box for parts moved by code, and the controller's
// feet for the agents that walk through it.
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Facets of the rounded shapes: rings around the axis and rings per cap.
constexpr int kSlices = 12;
constexpr int kCapRings = 4;
// Added to every side of an exclusion box so that geometry lying on its faces is left out too.
constexpr float kExclusionMargin = 0.01f;

// A sphere (halfSegment 0) or a capsule whose caps are `halfSegment` metres from the centre
// along `axis`, as a closed solid of rings. All lengths in world metres.
void addRounded(NavInputGeometry& out, const glm::vec3& centre, const glm::quat& rotation, int axis,
                float radius, float halfSegment, NavArea area) {
    if (!(radius > 0.0f)) return;
    glm::vec3 along(0.0f), u(0.0f), v(0.0f);
    along[axis] = 1.0f;
    u[(axis + 1) % 3] = 1.0f;
    v[(axis + 2) % 3] = 1.0f;
    along = rotation * along;
    u = rotation * u;
    v = rotation * v;
    // Rings from the bottom pole to the top pole: each is (offset along the axis, radius).
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= kCapRings; ++i) {
        const float a = -glm::half_pi<float>() + glm::half_pi<float>() * i / kCapRings;
        rings.emplace_back(-halfSegment + radius * std::sin(a), radius * std::cos(a));
    }
    for (int i = halfSegment > 0.0f ? 0 : 1; i <= kCapRings; ++i) {
        const float a = glm::half_pi<float>() * i / kCapRings;
        rings.emplace_back(halfSegment + radius * std::sin(a), radius * std::cos(a));
    }
    auto point = [&](std::size_t ring, int slice) {
        const float t = glm::two_pi<float>() * static_cast<float>(slice % kSlices) / kSlices;
        const auto [offset, r] = rings[ring];
        return centre + along * offset + (u * std::cos(t) + v * std::sin(t)) * r;
    };
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int k = 0; k < kSlices; ++k) {
            const glm::vec3 a = point(i, k), b = point(i, k + 1);
            const glm::vec3 c = point(i + 1, k), d = point(i + 1, k + 1);
            // The poles are rings of radius 0: their quads are single triangles.
            if (rings[i].second > 0.0f) out.addTriangle(a, b, d, area);
            if (rings[i + 1].second > 0.0f) out.addTriangle(a, d, c, area);
        }
    }
}

float largest(const glm::vec3& s) {
    return std::max(s.x, std::max(s.y, s.z));
}

} // namespace

void Collider::collectNavGeometry(NavInputGeometry& out, NavArea area) const {
    if (isTrigger_ || !enabledSelf()) return;
    // Found from the hierarchy rather than the physics world's record, which is only brought
    // up to date at the next step: a graph scans its scene as it wakes, before any step.
    const Rigidbody* body = gameObject().getComponentInParent<Rigidbody>();
    // A body that physics moves is never part of the level; a mesh collider under one stays
    // static in the physics world, but it still moves with its object.
    if (body && !body->isKinematic()) return;

    // The shape's frame as the physics world places it: the centre, the object's rotation
    // and the absolute scale.
    const Transform& t = transform();
    const glm::vec3 centre = t.transformPoint(center_);
    const glm::quat rotation = t.rotation();
    const glm::vec3 s = glm::abs(t.lossyScale());

    // Local box around the shape (centre and half extents in the shape's frame).
    glm::vec3 mid(0.0f), half(0.0f);
    switch (shape()) {
    case ColliderShape::Box:
        half = glm::abs(static_cast<const BoxCollider&>(*this).size()) * s * 0.5f;
        break;
    case ColliderShape::Sphere:
        half = glm::vec3(static_cast<const SphereCollider&>(*this).radius() * largest(s));
        break;
    case ColliderShape::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(*this);
        const int axis = std::clamp(cap.direction(), 0, 2);
        const float r = cap.radius() * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        half = glm::vec3(r);
        half[axis] = std::max(cap.height() * s[axis] * 0.5f, r);
        break;
    }
    case ColliderShape::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(*this);
        if (mesh.vertices().empty()) return;
        glm::vec3 lo = mesh.vertices().front() * s, hi = lo;
        for (const glm::vec3& p : mesh.vertices()) {
            lo = glm::min(lo, p * s);
            hi = glm::max(hi, p * s);
        }
        mid = (lo + hi) * 0.5f;
        half = (hi - lo) * 0.5f;
        break;
    }
    }

    if (body) {
        // Moved by code (a door leaf swinging on its hinge): what stands where it is now is
        // left out, so the way through stays open whichever way it points.
        NavBox box;
        box.center = centre + rotation * mid;
        box.halfExtents = half + glm::vec3(kExclusionMargin);
        box.rotation = rotation;
        out.exclude(box);
        return;
    }

    switch (shape()) {
    case ColliderShape::Box: {
        NavBox box;
        box.center = centre;
        box.halfExtents = half;
        box.rotation = rotation;
        out.addBox(box, area);
        break;
    }
    case ColliderShape::Sphere:
        addRounded(out, centre, rotation, 1, half.x, 0.0f, area);
        break;
    case ColliderShape::Capsule: {
        const int axis = std::clamp(static_cast<const CapsuleCollider&>(*this).direction(), 0, 2);
        const float r = half[(axis + 1) % 3];
        addRounded(out, centre, rotation, axis, r, half[axis] - r, area);
        break;
    }
    case ColliderShape::Mesh: {
        // Placed like the physics shape: the vertices, scaled, about the collider's centre.
        const auto& mesh = static_cast<const MeshCollider&>(*this);
        const auto& vs = mesh.vertices();
        const auto& idx = mesh.indices();
        const auto n = static_cast<int>(vs.size());
        auto world = [&](int i) {
            return centre + rotation * (vs[static_cast<std::size_t>(i)] * s);
        };
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
            if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
            out.addTriangle(world(a), world(b), world(c), area);
        }
        break;
    }
    }
}

glm::vec3 CharacterController::bodyFeet() const {
    const Transform& t = transform();
    const glm::vec3 s = glm::abs(t.lossyScale());
    const float r = radius_ * std::max(s.x, s.z);
    const float halfHeight = std::max(height_ * s.y * 0.5f, r);
    return t.transformPoint(center()) - glm::vec3(0.0f, halfHeight + skinWidth_, 0.0f);
}

void CharacterController::placeBody(const glm::vec3& feet) {
    Transform& t = transform();
    t.setPosition(t.position() + (feet - bodyFeet()));
}

void CharacterController::collectNavGeometry(NavInputGeometry&, NavArea) const {}

} // namespace engine
