// Frustum: the six planes of a camera's view volume, to skip meshes that cannot be seen.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace engine {

struct Frustum {
    std::array<glm::vec4, 6> planes{}; // normal (pointing inwards) and distance, normalised

    // The planes of a GL view-projection matrix (clip z in -1..1).
    static Frustum fromMatrix(const glm::mat4& viewProjection);
    // False only when the sphere is wholly outside one plane (so it may say true for a sphere
    // just outside a corner: culling errs on drawing).
    bool intersectsSphere(const glm::vec3& centre, float radius) const;
};

} // namespace engine
