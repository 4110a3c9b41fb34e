// Physics: the world that steps bodies and reports contacts, and the queries game code asks of
// it (rays, sphere casts, overlaps). The app (and each test) creates one PhysicsWorld after the
// Engine; it joins the loop as an engine system and steps once per fixed step, after the
// components' fixedUpdate. Queries see the world as of its last step plus every collider added
// or removed since; call Physics::syncTransforms() first to see transforms moved since then.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Collider;
class ComponentRegistry;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr; // never null in a returned hit
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // unit, facing the ray
    float distance = 0.0f;  // metres from the origin (a sphere cast: how far the sphere went)
    Rigidbody* rigidbody() const;
    Transform& transform() const;
};

// Which colliders a query sees: their layer must be in `layers`; triggers only when asked.
struct QueryFilter {
    LayerMask layers = LayerMask::all();
    bool hitTriggers = false;
};

class PhysicsWorld final : public EngineSystem {
public:
    // Joins the running engine; one world at a time (the last made is current).
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current() { return current_; }

    void fixedStep() override;
    // Steps `seconds` now (tests and tools; the loop calls fixedStep).
    void step(float seconds);

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g); // m/s^2, default (0, -9.81, 0)

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    static inline PhysicsWorld* current_ = nullptr;
    std::unique_ptr<Impl> impl_;
};

// Queries and switches of the current world. With no world they log and find nothing.
class Physics {
public:
    static std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = 1e6f, QueryFilter filter = {});
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = 1e6f, QueryFilter filter = {});
    static std::optional<RaycastHit> linecast(const glm::vec3& from, const glm::vec3& to,
                                              QueryFilter filter = {});
    // A sphere of `radius` swept from `origin`; colliders it starts inside are not hit.
    static std::optional<RaycastHit> sphereCast(const glm::vec3& origin, float radius,
                                                const glm::vec3& direction,
                                                float maxDistance = 1e6f, QueryFilter filter = {});
    // Colliders that touch or lie inside the sphere, each once, in no particular order.
    static std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                                QueryFilter filter = {});
    static glm::vec3 closestPoint(const glm::vec3& point, const Collider& collider);

    // Two colliders stop (or start again) colliding with each other, triggers included.
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider& a, const Collider& b);
    // Project-wide; the same as Layers::ignoreLayerCollision.
    static void ignoreLayerCollision(int a, int b, bool ignore = true) {
        Layers::ignoreLayerCollision(a, b, ignore);
    }
    // Pushes every transform moved since the last step into the world now.
    static void syncTransforms();
};

void registerPhysicsComponents(ComponentRegistry& registry);

} // namespace engine
