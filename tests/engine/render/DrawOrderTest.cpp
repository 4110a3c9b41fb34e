// What a camera draws and in which order, without GL: boxes inside, beside and behind the view
// are culled by their placed bounding spheres, and the draw list puts opaque renderers first
// in scene order and see-through ones far to near.
#include "engine/render/DrawOrder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;

// A unit box's bounding sphere (radius half its diagonal) placed at `at`, scaled by `scale`.
DrawCandidate box(glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f), bool seeThrough = false) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), scale);
    return {worldBounds(model, glm::vec3(0.0f), 0.8660254f), seeThrough};
}

std::vector<std::size_t> indices(const std::vector<DrawItem>& items) {
    std::vector<std::size_t> out;
    for (const DrawItem& i : items)
        out.push_back(i.index);
    return out;
}

TEST(DrawOrder, WorldBoundsFollowTheModelAndItsLargestScale) {
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {1, 2, 3}), {1, 4, 2});
    const BoundingSphere s = worldBounds(model, {0.5f, 0, 0}, 1.0f);
    EXPECT_FLOAT_EQ(s.centre.x, 1.5f);
    EXPECT_FLOAT_EQ(s.centre.y, 2.0f);
    EXPECT_FLOAT_EQ(s.radius, 4.0f);
}

TEST(DrawOrder, TheFrustumKeepsBoxesThatTouchTheViewAndDropsTheRest) {
    // Looking down +Z from the origin, 60 degrees high, square, 0.3 to 50 m.
    const glm::mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 50.0f);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const Frustum frustum = Frustum::fromMatrix(proj * view);
    const std::vector<DrawCandidate> boxes = {
        box({0, 0, 10}),                // 0: straight ahead
        box({0, 0, -5}),                // 1: behind the eye
        box({30, 0, 10}),               // 2: far off to the right
        box({6.5f, 0, 10}),             // 3: its side pokes into the view's edge (x = 5.77)
        box({0, 0, 60}),                // 4: beyond the far plane
        box({0, 0, 60}, glm::vec3(30)), // 5: beyond too, but big enough to reach in
        box({0, -20, 10}, {1, 1, 1}),   // 6: below the view
    };
    const std::vector<DrawItem> kept = cullToFrustum(frustum, glm::vec3(0), boxes);
    EXPECT_EQ(indices(kept), (std::vector<std::size_t>{0, 3, 5}));
    ASSERT_FALSE(kept.empty());
    EXPECT_FLOAT_EQ(kept[0].distance, 10.0f);
}

TEST(DrawOrder, OpaqueFirstInSceneOrderThenSeeThroughFarToNear) {
    std::vector<DrawItem> items = {
        {0, 5.0f, true}, {1, 9.0f, false}, {2, 12.0f, true}, {3, 2.0f, false},
        {4, 5.0f, true}, {5, 1.0f, true},  {6, 7.0f, false},
    };
    sortForDrawing(items);
    // Opaque 1, 3, 6 as given (not by distance); see-through 2 (12 m), 0 and 4 (5 m, in
    // order), 5 (1 m).
    EXPECT_EQ(indices(items), (std::vector<std::size_t>{1, 3, 6, 2, 0, 4, 5}));
}

TEST(DrawOrder, BatchesGoByLookThenNearToFar) {
    std::vector<BatchInView> batches = {
        {0, 1, 3.0f}, {1, 0, 8.0f}, {2, 1, -1.0f}, {3, 0, 2.0f}, {4, 2, 0.5f}, {5, 0, 2.0f},
    };
    sortBatches(batches);
    std::vector<std::size_t> order;
    for (const BatchInView& b : batches)
        order.push_back(b.index);
    // Look 0: 3 and 5 (2 m, in order), 1; look 1: 2 (the eye inside it), 0; look 2: 4.
    EXPECT_EQ(order, (std::vector<std::size_t>{3, 5, 1, 2, 0, 4}));
}

} // namespace
