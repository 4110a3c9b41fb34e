// Rays, casts and overlaps: what they hit, in which order, and what the layer mask and the
// trigger switch leave out.
#include "PhysicsFixture.h"

namespace physics_test {

using namespace engine;

// A ray down the Y axis passes, top to bottom, a trigger on "Zone" (y = 6), a solid box on
// "Static" (y = 4) and the ground on "Default" (y = 0).
class RayThroughStack : public PhysicsTest {
protected:
    // The base constructor has already installed the test layers, so the layer names can be looked
    // up here. With 1 m thick boxes the zone spans y = 5.5 to 6.5 and the shelf 3.5 to 4.5, so a
    // ray from y = 10 meets the zone after 3.5 m, the shelf after 5.5 m and the ground after 10 m.
    RayThroughStack() {
        ground();
        GameObject& zone = box("Zone", {0, 6, 0}, {2, 1, 2}, Layers::nameToLayer("Zone"));
        zone.getComponent<BoxCollider>()->setIsTrigger(true);
        box("Shelf", {0, 4, 0}, {2, 1, 2}, Layers::nameToLayer("Static"));
    }
    // The 20 m length reaches past all three objects, so a "none" comes from the filter and not
    // from the distance.
    std::string firstHit(QueryFilter filter) {
        auto hit = Physics::raycast({0, 10, 0}, {0, -1, 0}, 20.0f, filter);
        return hit ? hit->collider->gameObject().name() : "none";
    }
};

TEST_F(RayThroughStack, LayerMaskAndTriggerSwitchChooseTheFirstHit) {
    struct Case {
        const char* layers;
        bool triggers;
        const char* expected;
    };
    // A collider must pass both tests: its layer is in the mask and, if it is a trigger, triggers
    // are switched on. "Zone" without triggers therefore finds nothing, although the layer
    // matches. "Static, Default" shows that neither the order of the names nor a space after the
    // comma matters.
    const Case cases[] = {
        {"Default,Static,Zone", false, "Shelf"},
        {"Default,Static,Zone", true, "Zone"},
        {"Zone", true, "Zone"},
        {"Zone", false, "none"},
        {"Default", true, "Ground"},
        {"Static, Default", false, "Shelf"},
        {"Ceiling", true, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstHit({LayerMask::fromNames(c.layers), c.triggers}), c.expected)
            << c.layers << " triggers=" << c.triggers;
    EXPECT_EQ(firstHit({LayerMask::all(), true}), "Zone");
}

// The objects were created in the order Ground, Zone, Shelf, so the expected order can come only
// from distance.
TEST_F(RayThroughStack, RaycastAllListsEveryHitNearestFirst) {
    auto hits = Physics::raycastAll({0, 10, 0}, {0, -1, 0}, 20.0f, {LayerMask::all(), true});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Zone");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Shelf");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "Ground");
    // From y = 10 down to the shelf's top at 4.5.
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hits[2].point.y, 0.0f, 1e-3f);
}

TEST_F(RayThroughStack, RaysStopAtTheirLengthAndIgnoreAZeroDirection) {
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 5.0f)); // the shelf top is 5.5 away
    EXPECT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, 5.6f));
    // A zero vector cannot be normalised, so the query has to answer with a miss. The 50 m length
    // rules out distance as the reason.
    EXPECT_FALSE(Physics::raycast({0, 10, 0}, {0, 0, 0}, 50.0f));
    // The segment ends at y = 4.4, just 0.1 m below the shelf's top. With only layer 0 in the mask
    // the shelf drops out, and the ground on that layer lies beyond the end of the segment.
    EXPECT_TRUE(Physics::linecast({0, 10, 0}, {0, 4.4f, 0}));
    EXPECT_FALSE(Physics::linecast({0, 10, 0}, {0, 4.4f, 0}, {LayerMask::only(0)}));
}

TEST_F(PhysicsTest, UnknownLayerNamesAreLoggedAndLeftOutOfMasks) {
    LogCapture log(true);
    const LayerMask m = LayerMask::fromNames("Static,NoSuchLayer");
    // The unknown name adds no bit, so the mask equals one made from "Static" alone; the log is
    // where the mistake shows.
    EXPECT_EQ(m, LayerMask::only(Layers::nameToLayer("Static")));
    EXPECT_TRUE(log.contains("NoSuchLayer"));
    EXPECT_EQ(Layers::nameToLayer("Player"), test_layers::kPlayer);
    EXPECT_EQ(Layers::layerToName(40), "");
}

// The handle has a collider but no Rigidbody of its own, so it belongs to the body on its parent.
// A hit must report both: the handle as the part that was struck, and the cart's body as the one
// that owns it.
TEST_F(PhysicsTest, ARayNamesThePartOfABodyThatItHits) {
    GameObject& cart = scene().createObject("Cart");
    cart.transform().setPosition({0, 1, 0});
    Rigidbody& body = cart.addComponent<Rigidbody>();
    body.setIsKinematic(true);
    cart.addComponent<BoxCollider>().setSize({1, 0.2f, 1});
    GameObject& handle = scene().createObject("Handle", &cart.transform());
    handle.transform().setLocalPosition({2, 0, 0});
    handle.addComponent<SphereCollider>().setRadius(0.25f);

    auto hit = Physics::raycast({2, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &handle);
    EXPECT_EQ(hit->rigidbody(), &body);
    // The handle's centre is at (2, 1, 0) in the world, the cart's position plus the local offset,
    // and its radius is 0.25, which puts its top at y = 1.25.
    EXPECT_NEAR(hit->point.y, 1.25f, 1e-3f);
    hit = Physics::raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &cart);
}

// "Around" overlaps the sphere at its starting point and must be left out, or it would hide the
// wall behind it.
TEST_F(PhysicsTest, ASphereCastFindsWhatTheSphereTouchesFirstButNotWhatItStartsIn) {
    box("Wall", {0, 0, 5}, {4, 4, 1});
    box("Around", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    auto hit = Physics::sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "Wall");
    // The distance is how far the centre travels, not how far away the surface is: 4.5 minus the
    // radius of 0.5 gives 4.
    EXPECT_NEAR(hit->distance, 4.0f, 0.02f); // the wall's face is at z = 4.5
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-2f);
    // The sphere reaches from x = 2.5 to 3.5, while the wall ends at x = 2.
    EXPECT_FALSE(Physics::sphereCast({3, 0, 0}, 0.5f, {0, 0, 1}, 10.0f)); // passes beside it
}

// Near, Other and Zone each come within 0.5 m of the origin, inside the 1 m radius, while Far
// begins at x = 4.5. What is returned of the three then depends on the filter alone.
TEST_F(PhysicsTest, OverlapSphereReturnsEachTouchingColliderOnceFilteredByLayer) {
    box("Near", {1, 0, 0}, {1, 1, 1});
    box("Far", {5, 0, 0}, {1, 1, 1});
    box("Other", {-1, 0, 0}, {1, 1, 1}, Layers::nameToLayer("Overlay"));
    GameObject& zone = box("Zone", {0, 1, 0}, {1, 1, 1});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs)
            out.push_back(c->gameObject().name());
        // Sorted so that the comparison does not depend on the order in which the query reports
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.0f)),
              (std::vector<std::string>{"Near", "Other"}));
    // Layer 0 alone drops Other, and switching triggers on brings in Zone, which the default
    // filter left out above.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.0f, {LayerMask::only(0), true})),
              (std::vector<std::string>{"Near", "Zone"}));
    EXPECT_TRUE(Physics::overlapSphere({0, 10, 0}, 1.0f).empty());
}

// The scale of 2 applies to centres and sizes alike, so the expected points are in world space.
// The box spans x = 9 to 11 and y and z = -1 to 1, so (15, 5, -5) is clamped on each axis to the
// corner (11, 1, -1). The capsule's lower tip is at y = -10 - 2 = -12. A point inside the box
// comes back unchanged.
TEST_F(PhysicsTest, ClosestPointLiesOnTheShapeOrIsThePointItselfInside) {
    GameObject& g = scene().createObject("Shapes");
    g.transform().setPosition({10, 0, 0});
    g.transform().setLocalScale({2, 2, 2});
    auto& boxC = g.addComponent<BoxCollider>(); // 2 m cube once scaled
    auto& sphere = g.addComponent<SphereCollider>();
    sphere.setCenter({0, 3, 0}); // centre at y = 6, radius 1
    auto& capsule = g.addComponent<CapsuleCollider>();
    capsule.setCenter({0, -5, 0}); // centre at y = -10, 4 m long, radius 1
    struct Case {
        const Collider* collider;
        glm::vec3 point, expected;
    };
    const Case cases[] = {
        {&boxC, {15, 0, 0}, {11, 0, 0}},
        {&boxC, {15, 5, -5}, {11, 1, -1}},
        {&boxC, {10.5f, 0.2f, 0}, {10.5f, 0.2f, 0}},
        {&sphere, {10, 10, 0}, {10, 7, 0}},
        {&sphere, {13, 6, 0}, {11, 6, 0}},
        {&capsule, {14, -10, 0}, {11, -10, 0}},
        {&capsule, {10, -20, 0}, {10, -12, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 p = Physics::closestPoint(c.point, *c.collider);
        EXPECT_NEAR(glm::length(p - c.expected), 0.0f, 1e-4f)
            << c.collider->type().name << " from " << c.point.x << "," << c.point.y;
    }
}

// The two triangles form a flat 2 m square which the object's position lifts to y = 3.
TEST_F(PhysicsTest, AMeshColliderBlocksRaysOnItsTriangles) {
    GameObject& g = scene().createObject("Roof");
    g.transform().setPosition({0, 3, 0});
    auto& mesh = g.addComponent<MeshCollider>();
    mesh.setTriangles({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3});
    // With x equal to z the ray meets the edge that the two triangles share, so a gap along that
    // seam would let it through.
    auto hit = Physics::raycast({0.5f, 0, 0.5f}, {0, 1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, -1.0f, 1e-3f); // facing the ray from below
    // The square ends at x = 1, so a ray at x = 2 goes past it.
    EXPECT_FALSE(Physics::raycast({2, 0, 0}, {0, 1, 0}, 10.0f));
    EXPECT_NEAR(glm::length(Physics::closestPoint({0, 5, 0}, mesh) - glm::vec3(0, 3, 0)), 0.0f,
                1e-4f);
}

TEST_F(PhysicsTest, QueriesSeeMovedCollidersAfterASyncOrAStep) {
    GameObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    ASSERT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}));
    crate.transform().setPosition({5, 0, 0});
    // Hands the new position to the physics world without running a step. Further down, run does
    // the same as part of a step.
    Physics::syncTransforms();
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}));
    crate.transform().setPosition({0, 0, 0});
    run(0.02);
    EXPECT_TRUE(Physics::raycast({0, 5, 0}, {0, -1, 0}));
    crate.transform().setLocalScale({1, 4, 1}); // now 4 m tall
    run(0.02);
    auto hit = Physics::raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The box grows about its centre, so 4 m of height puts the top at y = 2.
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
    crate.setActive(false);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}));
}

} // namespace physics_test

namespace physics_test {

// Turning the post by 30 degrees moves the point where the ray meets it. The face lies 0.5 m from
// the centre along its normal, so the ray along X reaches it at x = -0.5 / cos 30, about -0.577.
// In Z the turned post reaches only 0.5 * (cos 30 + sin 30), about 0.683, so the ray at z = 1
// passes by.
TEST_F(PhysicsTest, RaysMeetTurnedShapesOnTheirFacesAndMissShapesTheyStartIn) {
    GameObject& post = box("Post", {0, 0, 0}, {1, 1, 1});
    post.transform().setEulerAngles({0, 30, 0}); // its -right face looks towards -X
    GameObject& ball = scene().createObject("Ball");
    ball.transform().setPosition({0, 0, 10});
    ball.addComponent<SphereCollider>().setRadius(1.0f);
    struct Case {
        glm::vec3 origin, direction;
        const char* expected;
        glm::vec3 point, normal;
    };
    const float c30 = std::cos(glm::radians(30.0f)), s30 = 0.5f;
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, "Post", {-0.5f / c30, 0, 0}, {-c30, 0, s30}},
        {{-5, 0, 1.0f}, {1, 0, 0}, "none", {}, {}},
        {{0, 0, 0}, {1, 0, 0}, "none", {}, {}},  // starts inside the post
        {{0, 0, 10}, {0, 1, 0}, "none", {}, {}}, // starts inside the ball
        {{0, 5, 10}, {0, -1, 0}, "Ball", {0, 1, 10}, {0, 1, 0}},
        {{3, 0, 10}, {-1, 0, 0}, "Ball", {1, 0, 10}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        auto hit = Physics::raycast(c.origin, c.direction, 20.0f);
        EXPECT_EQ(hit ? hit->collider->gameObject().name() : "none", c.expected)
            << c.origin.x << "," << c.origin.z;
        // A "none" row has no point or normal to compare. The check on hit is needed as well,
        // because a failed EXPECT_EQ does not end the test and an empty hit must not be read.
        if (!hit || std::string(c.expected) == "none") continue;
        EXPECT_NEAR(glm::length(hit->point - c.point), 0.0f, 0.03f) << c.expected;
        // For unit vectors a dot product of 1 means the same direction.
        EXPECT_NEAR(glm::dot(hit->normal, c.normal), 1.0f, 1e-3f) << c.expected;
    }
}

} // namespace physics_test
