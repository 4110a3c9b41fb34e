// Mesh: triangle lists made by code. The shapes keep the engine's primitive sizes: a box of
// 1 m, a sphere of 1 m across, a cylinder and a capsule 2 m tall and 1 m across, a plane of
// 10 m by 10 m facing up, a cone 1 m tall, a wedge (ramp) of 1 m and stairs in a 1 m box.
// Triangles are counter-clockwise seen from outside in the engine's left-handed space, so
// cross(b - a, c - a) points inwards. Meshes loaded from models also carry vertex colours and,
// for skinned meshes, the joints and weights of each vertex.
#pragma once

#include "engine/core/Fields.h"

#include <glm/gtc/type_precision.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f}; // metres
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f}; // multiplies the material's colour; white for the built-in shapes
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// A blend shape of a mesh: how far each vertex moves at full weight (100). The renderer drives
// target i with weight i of the object's BlendShapes component.
struct BlendTarget {
    std::string name;
    std::vector<glm::vec3> positions; // offset per vertex, metres; one per vertex of the mesh
    std::vector<glm::vec3> normals;   // offset per vertex; empty when the normals stay
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;   // three per triangle
    std::vector<BlendTarget> blendShapes; // left out of merged (static) meshes
    // Skinned meshes: per vertex, up to four joints of the skin (indices into its joint list)
    // and their weights (summing to 1). Empty for a rigid mesh; left out of merged meshes.
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;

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
// An upper eyelid for an eye (a sphere of `eyeRadius` at the origin looking along -Z): a curved
// sheet around the eye's front that, open, covers only its top, and one blend target "Close"
// that brings its edge down over the whole eye (weight 0 open, 100 closed).
MeshData eyelid(float eyeRadius = 0.5f, int columns = 16, int rows = 8);
} // namespace meshes

// The vertices of `mesh` with its blend targets applied by `weights` (percentages by target
// index, clamped to 0..100; missing ones are 0). Normals are renormalised. A target whose offset
// lists do not match the vertex count is left out and makes the result false.
bool blendVertices(const MeshData& mesh, std::span<const float> weights, std::vector<Vertex>& out);

// Where a skinned mesh's vertex goes: the blend of `skin` (one matrix per joint, from the mesh's
// space to the world) by the vertex's weights. The vertex as is when the mesh has no skin data
// or names a joint past `skin`. The skinning vertex shader does the same on the GPU.
glm::vec3 skinnedPosition(const MeshData& mesh, std::size_t vertex,
                          std::span<const glm::mat4> skin);

// The shape with its default sizes; `detail` (1 = normal) multiplies the segment counts.
MeshData makeMesh(MeshShape shape, int detail = 1);

} // namespace engine
