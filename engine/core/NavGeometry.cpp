// Input geometry of the navmesh: boxes to triangles, exclusion tests, content hash and the scene
// collector.
#include "engine/core/NavGeometry.h"

#include "engine/core/Scene.h"

#include <glm/geometric.hpp>

#include <cstring>

namespace engine {

// Written as the negation of "all extents positive", so a NaN extent counts as empty along with
// zero and negative ones: {1, 0, 1} is empty because y fails.
bool NavBox::isEmpty() const {
    return !(halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f);
}

bool NavBox::contains(const glm::vec3& p) const {
    if (isEmpty()) return false;
    // The inverse rotation brings the point into the box's own axes, where the test is one
    // comparison per axis.
    const glm::vec3 local = glm::inverse(rotation) * (p - center);
    // Keeps points on a face inside despite rounding in the rotation: with a half extent of 0.5, a
    // local x of 0.50005 still counts and 0.5002 does not.
    const float tolerance = 1e-4f;
    return std::abs(local.x) <= halfExtents.x + tolerance &&
           std::abs(local.y) <= halfExtents.y + tolerance &&
           std::abs(local.z) <= halfExtents.z + tolerance;
}

void NavBox::corners(glm::vec3 out[8]) const {
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: 5 (binary 101) is +x, -y, +z. The face table in addBox
        // relies on this numbering.
        const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                             (i & 4) ? 1.0f : -1.0f};
        out[i] = center + rotation * (sign * halfExtents);
    }
}

void NavInputGeometry::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                   NavArea area) {
    // Taken before the vertices go in, so it is the index of `a`. Vertices are not shared between
    // calls, and the one area per three indices keeps triangleCount right.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
    areas.push_back(area);
}

void NavInputGeometry::addBox(const NavBox& box, NavArea area) {
    if (box.isEmpty()) return;
    glm::vec3 c[8];
    box.corners(c);
    // The twelve triangles share eight vertices, so base plus a corner number is the index of that
    // corner.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const glm::vec3& v : c)
        vertices.push_back(v);
    // Faces as corner quads (corner index bits: 1 = +x, 2 = +y, 4 = +z).
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (const auto& f : faces) {
        const int tris[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
        for (const auto& t : tris) {
            // Wind each triangle so that its normal points out of the box.
            const glm::vec3 n = glm::cross(c[t[1]] - c[t[0]], c[t[2]] - c[t[0]]);
            // From the box centre to the triangle's centroid, which points outwards because a box
            // is convex. For an unrotated box with half extents 1, corners 0, 2, 6 give n = (4, 0,
            // 0) while out.x is -1: the dot product is -4 and the triangle is stored as 0, 6, 2.
            const glm::vec3 out = (c[t[0]] + c[t[1]] + c[t[2]]) / 3.0f - box.center;
            const bool flip = glm::dot(n, out) < 0.0f;
            indices.push_back(base + static_cast<std::uint32_t>(t[0]));
            indices.push_back(base + static_cast<std::uint32_t>(flip ? t[2] : t[1]));
            indices.push_back(base + static_cast<std::uint32_t>(flip ? t[1] : t[2]));
            areas.push_back(area);
        }
    }
}

namespace {

// A running hash: h carries over from call to call, so the order in which data is fed changes the
// result. The multiplication wraps modulo 2^64.
struct Fnv1a {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    // Elements are hashed as raw memory, so T must have no padding bytes, whose values are
    // unspecified.
    template <typename T>
    void vec(const std::vector<T>& v) {
        // The length goes in first, so bytes moved from the end of one vector to the start of the
        // next give a different input.
        const std::uint64_t n = v.size();
        bytes(&n, sizeof n);
        if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
    }
};

} // namespace

// Works on exact bits and order: the same triangles added in another order hash differently, and
// so do 0.0 and -0.0. Boxes are fed field by field, which keeps any padding in NavBox out.
std::uint64_t NavInputGeometry::contentHash() const {
    Fnv1a f;
    f.vec(vertices);
    f.vec(indices);
    f.vec(areas);
    for (const NavBox& b : exclusions) {
        f.bytes(&b.center, sizeof b.center);
        f.bytes(&b.halfExtents, sizeof b.halfExtents);
        f.bytes(&b.rotation, sizeof b.rotation);
    }
    return f.h;
}

NavInputGeometry collectSceneGeometry(const Scene& scene, const NavLayerMasks& layers) {
    NavInputGeometry out;
    scene.forEachObject(
        [&](GameObject& g) {
            // Layer 3 gives 8. The layer must lie in 0 to 31, as a larger shift is undefined;
            // unsigned arithmetic keeps layer 31 valid.
            const std::uint32_t bit = 1u << static_cast<unsigned>(g.layer());
            // Tested first, so ignored wins over walkable. Returning true goes on to the children,
            // which are judged by their own layers.
            if (static_cast<std::uint32_t>(layers.ignored) & bit) return true;
            const NavArea area = (static_cast<std::uint32_t>(layers.walkable) & bit)
                                     ? NavArea::Walkable
                                     : NavArea::Obstacle;
            for (const auto& c : g.components()) {
                // Read while a scene is still being built too, before its components are
                // enabled: the object's activity and the component's own switch decide.
                if (!c->enabledSelf()) continue;
                if (const auto* source = dynamic_cast<const NavGeometrySource*>(c.get()))
                    source->collectNavGeometry(out, area);
            }
            return true;
        },
        false);
    return out;
}

} // namespace engine
