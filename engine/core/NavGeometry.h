// NavGeometry: what the navmesh is built from. Triangles in world space with an area (walkable
// floor or a blocking obstacle), and exclusion boxes whose geometry is left out (the moving
// leaves of doors, so paths run through doorways). Colliders and render meshes hand their
// triangles over through NavGeometrySource; collectSceneGeometry gathers them from a scene.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Scene;

enum class NavArea : std::uint8_t {
    Obstacle = 0, // blocks the agents and is never walked on (walls, fences, props)
    Walkable = 1, // may be walked on where its slope allows (floors, stairs, ground)
};

// An oriented box in world space.
struct NavBox {
    glm::vec3 center{0.0f};      // metres
    glm::vec3 halfExtents{0.5f}; // metres, along the box's own axes; any zero gives an empty box
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool isEmpty() const;
    bool contains(const glm::vec3& p) const;
    // The eight corners in world space.
    void corners(glm::vec3 out[8]) const;
};

struct NavInputGeometry {
    std::vector<glm::vec3> vertices;    // world space, metres
    std::vector<std::uint32_t> indices; // three per triangle, into `vertices`
    std::vector<NavArea> areas;         // one per triangle
    std::vector<NavBox> exclusions;     // triangles entirely inside one of these are left out

    std::size_t triangleCount() const { return areas.size(); }
    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, NavArea area);
    // The twelve triangles of a solid box; its top face is walkable when `area` is.
    void addBox(const NavBox& box, NavArea area);
    void exclude(const NavBox& box) { exclusions.push_back(box); }
    // A hash of the triangles, areas and exclusions, for caching baked navmeshes.
    std::uint64_t contentHash() const;
};

// Implemented by components that contribute geometry (static colliders, walkable render
// meshes). A component that inherits it is found by collectSceneGeometry.
class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    // Appends this component's world-space triangles with the given area (chosen from the
    // object's layer), or an exclusion box (a door leaf), or nothing (a moving body).
    virtual void collectNavGeometry(NavInputGeometry& out, NavArea area) const = 0;
};

// Which objects of a scene contribute, by physics layer (bit i = layer i).
struct NavLayerMasks {
    int walkable = -1; // contribute walkable triangles (-1: every layer)
    int ignored = 0;   // contribute nothing (triggers, effects)
    // Objects on neither kind of layer contribute obstacles.
};

// Every active and enabled NavGeometrySource of the scene, in scene order.
NavInputGeometry collectSceneGeometry(const Scene& scene, const NavLayerMasks& layers);

} // namespace engine
