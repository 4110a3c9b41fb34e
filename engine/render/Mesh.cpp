// Mesh: the procedural shapes and mesh merging.
#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

// Builds procedural shapes as indexed triangles, and measures, merges and deforms meshes. Most
// shapes go through Builder, which stores vertices and turns each triangle to face a given outward
// direction, so a shape need not care in which order it names the corners. Stairs are merged from
// boxes with append, while the eyelid fills its own arrays and adds a blend shape. makeMesh picks
// a shape and turns a detail level into segment counts. Winding and normals have to agree in
// whatever is added here. Skinning and blending read the mesh and hand back moved vertices,
// leaving the mesh itself as it was.
Bounds MeshData::bounds() const {
    // A mesh without vertices gives default bounds, since there is no first position to start
    // from.
    if (vertices.empty()) return {};
    Bounds b{vertices[0].position, vertices[0].position};
    for (const Vertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

void MeshData::append(const MeshData& other, const glm::mat4& matrix) {
    // Taken before any vertex is added: the other mesh's indices count from zero and must be
    // shifted past the vertices already here. Only vertices and triangles are merged; joints,
    // weights and blend shapes are not copied.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2
    // turns the normal (1, 1, 0) into (0.5, 1, 0), which is still at right angles to the surface
    // direction (1, -1, 0), now (2, -1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
    // A negative determinant means the matrix mirrors, which reverses the winding; swapping the
    // last two corners below turns it back.
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0.0f;
    for (const Vertex& v : other.vertices) {
        Vertex t = v;
        t.position = glm::vec3(matrix * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        // A normal that comes out with no length cannot be normalised, so the source normal is
        // kept.
        t.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        vertices.push_back(t);
    }
    // Stops before an incomplete last triangle, so stray trailing indices are dropped.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

glm::vec3 skinnedPosition(const MeshData& mesh, std::size_t vertex,
                          std::span<const glm::mat4> skin) {
    // A vertex number out of range throws here; the missing skin data handled below does not.
    const glm::vec3 p = mesh.vertices.at(vertex).position;
    if (vertex >= mesh.joints.size() || vertex >= mesh.weights.size()) return p;
    const glm::u16vec4 j = mesh.joints[vertex];
    const glm::vec4 w = mesh.weights[vertex];
    glm::mat4 m(0.0f);
    for (int i = 0; i < 4; ++i) {
        // One joint outside the skin returns the unskinned position for the whole vertex, even if
        // that joint's weight is zero.
        if (j[i] >= skin.size()) return p;
        // The weights are used as given. They need to add up to 1, or the point is drawn towards
        // the origin or pushed away from it.
        m += skin[j[i]] * w[i];
    }
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

bool blendVertices(const MeshData& mesh, std::span<const float> weights, std::vector<Vertex>& out) {
    // Starts from the rest vertices each time, so repeated calls with the same buffer do not build
    // up.
    out = mesh.vertices;
    bool allFit = true;
    bool normalsMoved = false;
    const std::size_t n = mesh.vertices.size();
    for (std::size_t t = 0; t < mesh.blendShapes.size(); ++t) {
        const BlendTarget& target = mesh.blendShapes[t];
        // A target whose size does not match is skipped whole and makes the result false, while
        // the other targets still apply. Empty normals are allowed and mean that the shape moves
        // positions only.
        if (target.positions.size() != n ||
            (!target.normals.empty() && target.normals.size() != n)) {
            allFit = false;
            continue;
        }
        // Weights are percentages: 50 gives 0.5, 150 is held at 1, and a target without a weight
        // counts as 0.
        const float w = t < weights.size() ? std::clamp(weights[t], 0.0f, 100.0f) * 0.01f : 0.0f;
        if (w == 0.0f) continue;
        for (std::size_t i = 0; i < n; ++i)
            out[i].position += target.positions[i] * w;
        if (target.normals.empty()) continue;
        normalsMoved = true;
        for (std::size_t i = 0; i < n; ++i)
            out[i].normal += target.normals[i] * w;
    }
    // Summed offsets change a normal's length, so it is restored once after all targets. Normals
    // near zero length are left as they are, to avoid dividing by almost nothing.
    if (normalsMoved)
        for (Vertex& v : out)
            if (glm::length(v.normal) > 1e-6f) v.normal = glm::normalize(v.normal);
    return allFit;
}

namespace {

constexpr float kPi = glm::pi<float>();

// Builds meshes while keeping every triangle's winding consistent with the outward normal.
struct Builder {
    MeshData mesh;

    std::uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        mesh.vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    // A triangle facing `outward`: its order is fixed so that it is counter-clockwise from
    // outside in left-handed space.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward) {
        const glm::vec3& pa = mesh.vertices[a].position;
        const glm::vec3 face =
            glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
        // For corners (0,0,0), (1,0,0), (0,1,0) the cross product is +z. Facing -z they stay in
        // order; facing +z the last two are swapped. Stored triangles thus have a cross product
        // pointing inwards.
        if (glm::dot(face, outward) > 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    // A flat quad of corners a, b, c, d in order around its edge.
    void quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              const glm::vec3& n) {
        // Each quad gets four vertices of its own, so faces meeting at an edge keep separate
        // normals and look flat.
        const std::uint32_t ia = vertex(a, n, {0, 0}), ib = vertex(b, n, {1, 0});
        const std::uint32_t ic = vertex(c, n, {1, 1}), id = vertex(d, n, {0, 1});
        triangle(ia, ib, ic, n);
        triangle(ia, ic, id, n);
    }
    // A grid of rings around Y: ring i at height y(i) with radius r(i) and normals nrm(i, angle).
    template <typename Ring>
    void revolve(int rings, int segments, Ring&& ring) {
        const auto start = static_cast<std::uint32_t>(mesh.vertices.size());
        // Both loops include their end, so the first and last vertex of a ring share a place but
        // have u = 0 and u = 1. Without that pair the texture would run backwards across the last
        // segment.
        for (int i = 0; i <= rings; ++i)
            for (int s = 0; s <= segments; ++s) {
                const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
                auto [p, n] = ring(i, a);
                vertex(p, n,
                       {static_cast<float>(s) / static_cast<float>(segments),
                        static_cast<float>(i) / static_cast<float>(rings)});
            }
        const auto row = static_cast<std::uint32_t>(segments + 1);
        for (int i = 0; i < rings; ++i)
            for (int s = 0; s < segments; ++s) {
                const std::uint32_t a =
                    start + static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(s);
                const std::uint32_t b = a + 1, c = a + row, d = a + row + 1;
                // Only the sign of the dot product matters to triangle, so the sum of two corner
                // normals serves as the outward direction without being normalised.
                const glm::vec3 outA = mesh.vertices[a].normal + mesh.vertices[d].normal;
                const glm::vec3 outB = mesh.vertices[a].normal + mesh.vertices[c].normal;
                // Poles collapse a ring to a point: skip the degenerate halves.
                if (mesh.vertices[a].position != mesh.vertices[b].position) triangle(a, b, d, outA);
                if (mesh.vertices[c].position != mesh.vertices[d].position) triangle(a, d, c, outB);
            }
    }
    // A flat disc at height y facing `up` (+1) or down (-1).
    void disc(float radius, float y, float facing, int segments) {
        const glm::vec3 n{0.0f, facing, 0.0f};
        const std::uint32_t centre = vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        std::uint32_t previous = 0;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 p{radius * std::sin(a), y, radius * std::cos(a)};
            const std::uint32_t v =
                vertex(p, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
            // The first rim vertex only sets previous; each later one closes a triangle with the
            // centre.
            if (s > 0) triangle(centre, previous, v, n);
            previous = v;
        }
    }
};

// Angle 0 points along +z, as in disc, so caps and sides with equal segments meet at the same rim
// points.
glm::vec3 onCircle(float a) {
    return {std::sin(a), 0.0f, std::cos(a)};
}

} // namespace

namespace meshes {

MeshData box(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            // The other two axes follow in cyclic order: for y they are z and x. Multiplying by h
            // then picks the half size along each.
            const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            const glm::vec3 c = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            b.quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
        }
    return b.mesh;
}

MeshData plane(const glm::vec2& size, int cells) {
    Builder b;
    // Fewer than one cell would divide by zero below.
    cells = std::max(cells, 1);
    const glm::vec3 n{0, 1, 0};
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cells);
            const float v = static_cast<float>(j) / static_cast<float>(cells);
            b.vertex({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, n, {u, v});
        }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            b.triangle(a, a + 1, a + row + 1, n);
            b.triangle(a, a + row + 1, a + row, n);
        }
    return b.mesh;
}

MeshData quad() {
    Builder b;
    b.quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.mesh;
}

MeshData cylinder(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    b.revolve(1, segments, [&](int i, float a) {
        return std::pair{onCircle(a) * radius + glm::vec3(0, i == 0 ? -h : h, 0), onCircle(a)};
    });
    // The caps add their own rim vertices instead of sharing the side's, which keeps the edge
    // sharp.
    b.disc(radius, h, 1.0f, segments);
    b.disc(radius, -h, -1.0f, segments);
    return b.mesh;
}

MeshData sphere(float radius, int segments, int rings) {
    Builder b;
    segments = std::max(segments, 3);
    // With a single ring step both rows would be poles and no surface would lie between them.
    rings = std::max(rings, 2);
    b.revolve(rings, segments, [&](int i, float a) {
        // Runs from 0 at the bottom pole to pi at the top, so ring 0 is the lowest.
        const float polar = kPi * static_cast<float>(i) / static_cast<float>(rings);
        const glm::vec3 n = onCircle(a) * std::sin(polar) + glm::vec3(0, -std::cos(polar), 0);
        return std::pair{n * radius, n};
    });
    return b.mesh;
}

MeshData capsule(float radius, float height, int segments, int rings) {
    Builder b;
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    // Height counts the caps: height 2 and radius 0.5 put the cap centres at 0.5 above and below
    // the middle. A height under twice the radius gives a plain sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f); // centre of each cap
    // Rings 0..rings: lower cap, rings+1..2*rings+1: upper cap (the side joins them).
    b.revolve(2 * rings + 1, segments, [&](int i, float a) {
        const bool upper = i > rings;
        // The equator is used twice. With 8 rings, i = 8 and i = 9 both get k = 8, one shifted
        // down and one up, and the strip between them is the straight side.
        const int k = upper ? i - 1 : i;
        const float polar = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(rings);
        const glm::vec3 n = onCircle(a) * std::sin(polar) + glm::vec3(0, -std::cos(polar), 0);
        return std::pair{n * radius + glm::vec3(0, upper ? half : -half, 0), n};
    });
    return b.mesh;
}

MeshData cone(float radius, float height, int segments) {
    Builder b;
    segments = std::max(segments, 3);
    // The side runs inwards by the radius while rising by the height, so (1, radius / height) is
    // perpendicular to it. The height must not be zero.
    const float slope = radius / height;
    b.revolve(1, segments, [&](int i, float a) {
        const glm::vec3 n = glm::normalize(onCircle(a) + glm::vec3(0, slope, 0));
        // The base lies at y = 0 and the tip at the full height, so the cone is not centred on its
        // origin as the cylinder is. Tip vertices share a point but keep a normal per segment.
        return std::pair{i == 0 ? onCircle(a) * radius : glm::vec3(0, height, 0), n};
    });
    b.disc(radius, 0.0f, -1.0f, segments);
    return b.mesh;
}

MeshData wedge(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 p0{-h.x, -h.y, -h.z}, p1{h.x, -h.y, -h.z}; // front bottom edge
    const glm::vec3 p2{-h.x, -h.y, h.z}, p3{h.x, -h.y, h.z};   // back bottom edge
    const glm::vec3 p4{-h.x, h.y, h.z}, p5{h.x, h.y, h.z};     // back top edge
    b.quad(p0, p1, p3, p2, {0, -1, 0});
    b.quad(p2, p3, p5, p4, {0, 0, 1});
    // The slope rises along (0, size.y, size.z), and its dot product with this normal is zero.
    b.quad(p0, p1, p5, p4, glm::normalize(glm::vec3(0, size.z, -size.y)));
    for (float sx : {-1.0f, 1.0f}) {
        const glm::vec3 n{sx, 0, 0};
        const glm::vec3 a{sx * h.x, -h.y, -h.z}, c{sx * h.x, -h.y, h.z}, d{sx * h.x, h.y, h.z};
        b.triangle(b.vertex(a, n, {0, 0}), b.vertex(c, n, {1, 0}), b.vertex(d, n, {1, 1}), n);
    }
    return b.mesh;
}

MeshData stairs(const glm::vec3& size, int steps) {
    MeshData out;
    steps = std::max(steps, 1);
    const float depth = size.z / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // Each step is a full block from the ground up, not a slab. Four steps of total height 1
        // are 0.25, 0.5, 0.75 and 1 high, and the centres below keep all their undersides at -0.5.
        const float height = size.y * static_cast<float>(i + 1) / static_cast<float>(steps);
        const glm::vec3 step{size.x, height, depth};
        const glm::vec3 centre{0.0f, -size.y * 0.5f + height * 0.5f,
                               -size.z * 0.5f + depth * (static_cast<float>(i) + 0.5f)};
        glm::mat4 m(1.0f);
        m[3] = glm::vec4(centre, 1.0f);
        out.append(box(step), m);
    }
    return out;
}

MeshData eyelid(float eyeRadius, int columns, int rows) {
    columns = std::max(columns, 2);
    rows = std::max(rows, 2);
    const float r = std::max(eyeRadius, 1e-3f);
    // A strip of a vertical cylinder just outside the eye, so that however far the lid has
    // come down it never cuts into the eyeball.
    const float around = r * 1.1f;
    const float reach = glm::radians(80.0f);
    MeshData m;
    BlendTarget close{"Close", {}, {}};
    for (int i = 0; i <= columns; ++i) {
        const float angle =
            -reach + 2.0f * reach * static_cast<float>(i) / static_cast<float>(columns);
        // At the outer columns x exceeds the eye's radius, up to about 1.08 of it. The square root
        // below is then held at zero and only the small added margin remains of the height.
        const float x = around * std::sin(angle);
        const float z = -around * std::cos(angle);
        // The eye's height at this column, so the lid's edges follow the eye's outline.
        const float half = std::sqrt(std::max(r * r - x * x, 0.0f)) * 1.1f + r * 0.05f;
        // In the middle column half is 1.15 times the radius, so the open lid ends near 0.52 of it
        // above centre and the closed one at 1.15 below.
        const float openEdge = half * 0.45f;
        const float closedEdge = -half;
        for (int j = 0; j <= rows; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(rows);
            Vertex v;
            v.position = {x, half + (openEdge - half) * t, z};
            v.normal = {std::sin(angle), 0.0f, -std::cos(angle)};
            v.uv = {static_cast<float>(i) / static_cast<float>(columns), t};
            m.vertices.push_back(v);
            // One offset is added per vertex, since blendVertices skips a target whose count
            // differs. It grows with t, so the top row stays put while the bottom row travels the
            // whole way.
            close.positions.emplace_back(0.0f, (closedEdge - openEdge) * t, 0.0f);
        }
    }
    // Vertices were pushed column by column, with rows + 1 in each.
    const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(i * (rows + 1) + j); };
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const std::uint32_t quad[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            for (const auto& tri :
                 {std::array{quad[0], quad[1], quad[2]}, std::array{quad[0], quad[2], quad[3]}}) {
                const glm::vec3& a = m.vertices[tri[0]].position;
                const glm::vec3& b = m.vertices[tri[1]].position;
                const glm::vec3& c = m.vertices[tri[2]].position;
                // Seen from outside the winding turns so that the cross product points in.
                const bool outward =
                    glm::dot(glm::cross(b - a, c - a), m.vertices[tri[0]].normal) > 0.0f;
                m.indices.insert(m.indices.end(),
                                 {tri[0], outward ? tri[2] : tri[1], outward ? tri[1] : tri[2]});
            }
        }
    m.blendShapes.push_back(std::move(close));
    return m;
}

} // namespace meshes

MeshData makeMesh(MeshShape shape, int detail) {
    // Keeps the vertex count bounded: at detail 8 a sphere has 192 segments and 128 rings. Box,
    // quad, wedge and stairs do not use the detail.
    detail = std::clamp(detail, 1, 8);
    switch (shape) {
    case MeshShape::Box:
        return meshes::box();
    case MeshShape::Plane:
        return meshes::plane({10.0f, 10.0f}, 10 * detail);
    case MeshShape::Quad:
        return meshes::quad();
    case MeshShape::Cylinder:
        return meshes::cylinder(0.5f, 2.0f, 24 * detail);
    case MeshShape::Sphere:
        return meshes::sphere(0.5f, 24 * detail, 16 * detail);
    case MeshShape::Capsule:
        return meshes::capsule(0.5f, 2.0f, 24 * detail, 8 * detail);
    case MeshShape::Cone:
        return meshes::cone(0.5f, 1.0f, 24 * detail);
    case MeshShape::Wedge:
        return meshes::wedge();
    case MeshShape::Stairs:
        return meshes::stairs({1.0f, 1.0f, 1.0f}, 4);
    }
    // Reached only by a value outside the listed shapes, which gets a box instead of an empty
    // mesh.
    return meshes::box();
}

} // namespace engine
