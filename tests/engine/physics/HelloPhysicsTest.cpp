// The smallest use of physics: a body dropped on the ground comes to rest on it, and a ray
// finds it.
#include "PhysicsFixture.h"

namespace physics_test {

using namespace engine;

TEST_F(PhysicsTest, ADroppedBoxRestsOnTheGroundAndARayFindsIt) {
    ground();
    GameObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody& body = crate.addComponent<Rigidbody>();
    run(3.0);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);

    auto hit = Physics::raycast({0, 10, 0}, {0, -1, 0}, 20.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &crate);
    EXPECT_EQ(hit->rigidbody(), &body);
    EXPECT_NEAR(hit->point.y, 1.0f, 0.05f);
    EXPECT_NEAR(hit->distance, 9.0f, 0.05f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

} // namespace physics_test
