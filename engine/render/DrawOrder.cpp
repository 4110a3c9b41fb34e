// Culling by bounding spheres and the draw order of opaque and see-through renderers.
#include "engine/render/DrawOrder.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

// Places bounding spheres in the world, drops those outside the frustum and sorts what is left for
// drawing. Items carry the index of their candidate, so sorting never loses track of the source.
// Culling also records the distance that the see-through order needs, so it must run before
// sortForDrawing. Batches have their own sort, by look and then near edge.
BoundingSphere worldBounds(const glm::mat4& model, const glm::vec3& localCentre,
                           float localRadius) {
    const glm::vec3 centre = glm::vec3(model * glm::vec4(localCentre, 1.0f));
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    return {centre, localRadius * scale};
}

std::vector<DrawItem> cullToFrustum(const Frustum& frustum, const glm::vec3& eye,
                                    const std::vector<DrawCandidate>& candidates) {
    std::vector<DrawItem> out;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const DrawCandidate& c = candidates[i];
        if (!frustum.intersectsSphere(c.bounds.centre, c.bounds.radius)) continue;
        out.push_back({i, glm::distance(c.bounds.centre, eye), c.seeThrough});
    }
    return out;
}

void sortForDrawing(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        // When the kinds differ, a goes first exactly when b is the see-through one.
        if (a.seeThrough != b.seeThrough) return b.seeThrough;
        // Two opaque items compare as equal both ways, so the stable sort leaves them in their
        // given order.
        return a.seeThrough && a.distance > b.distance;
    });
}

void sortBatches(std::vector<BatchInView>& batches) {
    std::stable_sort(batches.begin(), batches.end(),
                     [](const BatchInView& a, const BatchInView& b) {
                         if (a.look != b.look) return a.look < b.look;
                         return a.nearEdge < b.nearEdge;
                     });
}

} // namespace engine
