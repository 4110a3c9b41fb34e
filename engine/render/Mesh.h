// Mesh: triangle lists made by code. The shapes keep the engine's primitive sizes: a box of
// 1 m, a sphere of 1 m across, a cylinder and a capsule 2 m tall and 1 m across, a plane of
// 10 m by 10 m facing up, a cone 1 m tall, a wedge (ramp) of 1 m and stairs in a 1 m box.
// Triangles are counter-clockwise seen from outside in the engine's left-handed space, so
// cross(b - a, c - a) points inwards.
#pragma once

#include "engine/core/Fields.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f}; // metres
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle

    std::size_t triangleCount() const { return indices.size() / 3; }
    Bounds bounds() const;
    // Adds another mesh transformed by `matrix` (normals by its inverse transpose; a mirroring
    // matrix keeps the winding outward).
    void append(const MeshData& other, const glm::mat4& matrix);
};

ENGINE_ENUM(MeshShape, Box, Plane, Quad, Cylinder, Sphere, Capsule, Cone, Wedge, Stairs)

namespace meshes {
MeshData box(const glm::vec3& size = glm::vec3(1.0f));
MeshData plane(const glm::vec2& size = glm::vec2(10.0f), int cells = 10);
MeshData quad(); // 1 m square facing -Z (towards a camera looking along +Z)
MeshData cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
MeshData sphere(float radius = 0.5f, int segments = 24, int rings = 16);
MeshData capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
MeshData cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
MeshData wedge(const glm::vec3& size = glm::vec3(1.0f)); // rises from -Z to +Z
MeshData stairs(const glm::vec3& size = glm::vec3(1.0f), int steps = 4);
} // namespace meshes

// The shape with its default sizes; `detail` (1 = normal) multiplies the segment counts.
MeshData makeMesh(MeshShape shape, int detail = 1);

} // namespace engine
