// Rotation conventions, Euler round trips and the transform hierarchy.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using engine::eulerToQuat;
using engine::quatToEuler;

void expectNear(const glm::vec3& a, const glm::vec3& b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Two rotations are the same when they turn every axis alike (q and -q included).
void expectSameRotation(const glm::quat& a, const glm::quat& b, const std::string& what) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-4f) << what;
}

TEST(RotationConventions, EulerAnglesTurnTheAxesAsTheEngineDoes) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 axis;
        glm::vec3 turnedTo;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right: forward becomes right
        {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}}, // yaw left
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll: right becomes up
        {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},
        // Z first, then X, then Y: roll 90 then yaw 90 sends right to up (yaw keeps up).
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        // pitch 90 then yaw 90: forward goes down first and stays down.
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
        // pitch 90 then yaw 90: up goes forward, then the yaw turns it to the right.
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 e = c.euler;
        expectNear(eulerToQuat(e) * c.axis, c.turnedTo, 1e-5f,
                   "euler " + std::to_string(e.x) + "," + std::to_string(e.y) + "," +
                       std::to_string(e.z));
    }
}

TEST(RotationConventions, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        glm::vec3 written;
        glm::vec3 readBack;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}},
        {{0, -90, 0}, {0, 270, 0}},       {{-30, 0, -45}, {330, 0, 315}},
        {{0, 450, 0}, {0, 90, 0}},        {{0, 1800, 0}, {0, 0, 0}}, // five whole turns
        {{80, 170, 260}, {80, 170, 260}}, {{300, 10, 5}, {300, 10, 5}},
    };
    for (const Case& c : cases) {
        glm::vec3 got = quatToEuler(eulerToQuat(c.written));
        // 360 and 0 are the same angle; compare on the circle.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(engine::deltaAngle(got[i], c.readBack[i]), 0.0f, 1e-2f)
                << "axis " << i << " of " << c.written.x << "," << c.written.y << ","
                << c.written.z;
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
        }
    }
}

TEST(RotationConventions, PitchBeyond90ReadsBackAsAnEquivalentRotation) {
    // (120, 0, 0) has the same orientation as (60, 180, 180); any answer must rebuild it.
    for (const glm::vec3 e : {glm::vec3(120, 0, 0), glm::vec3(90, 30, 0), glm::vec3(-90, 45, 10),
                              glm::vec3(100, 200, 300)}) {
        const glm::quat q = eulerToQuat(e);
        expectSameRotation(eulerToQuat(quatToEuler(q)), q, "round trip");
    }
}

TEST(RotationConventions, LookRotationFacesTheDirectionWithUpKept) {
    const glm::quat q = engine::lookRotation({1, 0, 0});
    expectNear(q * engine::kForward, {1, 0, 0}, 1e-5f, "forward");
    expectNear(q * engine::kUp, {0, 1, 0}, 1e-5f, "up");
    expectNear(quatToEuler(q), {0, 90, 0}, 1e-3f, "as euler");
    // Straight up: still a valid rotation facing up.
    expectNear(engine::lookRotation({0, 1, 0}) * engine::kForward, {0, 1, 0}, 1e-5f, "up");
}

class TransformTest : public ::testing::Test {
protected:
    engine::Engine engine{1};
    engine::Scene& scene = engine.scenes().activeScene();
};

TEST_F(TransformTest, AdditiveTurnsAccumulateWholeTurns) {
    engine::Transform& t = scene.createObject("Spinner").transform();
    t.rotate({0, 1800, 0});
    expectSameRotation(t.rotation(), glm::quat(1, 0, 0, 0), "1800 degrees");
    for (int i = 0; i < 2; ++i)
        t.rotate({0, 22.5f, 0});
    expectNear(t.forward(), glm::normalize(glm::vec3(1, 0, 1)), 1e-5f, "two steps of 22.5");
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    engine::Transform& parent = scene.createObject("Parent").transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    engine::Transform& child = scene.createObject("Child").transform();
    child.setPosition({10, 0, 5});
    child.setEulerAngles({0, 45, 0});

    child.setParent(&parent, true);
    expectNear(child.position(), {10, 0, 5}, 1e-4f, "world position kept");
    expectSameRotation(child.rotation(), eulerToQuat({0, 45, 0}), "world rotation kept");
    expectNear(child.lossyScale(), {1, 1, 1}, 1e-4f, "world scale kept");
    // Parent faces +X: a point 5 m ahead in the world (+Z) is to its left, at local x = -2.5.
    expectNear(child.localPosition(), {-2.5f, 0, 0}, 1e-4f, "local in parent space");

    // Moving the parent moves the child (the cached world pose follows).
    parent.setPosition({0, 0, 0});
    expectNear(child.position(), {0, 0, 5}, 1e-4f, "follows parent");

    engine::Transform& other = scene.createObject("Other").transform();
    other.setPosition({0, 3, 0});
    const glm::vec3 local = child.localPosition();
    child.setParent(&other, false);
    expectNear(child.localPosition(), local, 1e-6f, "local kept");
    expectNear(child.position(), glm::vec3(0, 3, 0) + local, 1e-4f, "moved with new parent");
}

TEST_F(TransformTest, PointsDirectionsLookAtAndSiblings) {
    engine::Transform& t = scene.createObject("Eye").transform();
    t.setPosition({1, 2, 3});
    t.lookAt(glm::vec3(1, 2, 13));
    expectNear(t.forward(), {0, 0, 1}, 1e-5f, "look ahead");
    t.lookAt(glm::vec3(11, 2, 3));
    expectNear(t.forward(), {1, 0, 0}, 1e-5f, "look right");
    expectNear(t.right(), {0, 0, -1}, 1e-5f, "right after turning right");
    expectNear(t.transformPoint({0, 0, 2}), {3, 2, 3}, 1e-5f, "point ahead");
    expectNear(t.inverseTransformPoint({3, 2, 3}), {0, 0, 2}, 1e-5f, "back to local");
    expectNear(t.transformDirection({0, 0, 1}), {1, 0, 0}, 1e-5f, "direction");

    engine::Transform& a = scene.createObject("A", &t).transform();
    engine::Transform& b = scene.createObject("B", &t).transform();
    engine::Transform& c = scene.createObject("C", &t).transform();
    EXPECT_EQ(t.child(1), &b);
    c.setAsFirstSibling();
    EXPECT_EQ(t.child(0), &c);
    EXPECT_EQ(a.siblingIndex(), 1);
    EXPECT_EQ(t.find("B"), &b);
    EXPECT_EQ(scene.find("/Eye/C"), &c.gameObject());
    EXPECT_EQ(t.child(7), nullptr);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    engine::LogCapture log(true);
    engine::Transform& root = scene.createObject("Root").transform();
    engine::Transform& leaf = scene.createObject("Leaf", &root).transform();
    root.setParent(&leaf);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(leaf.parent(), &root);
    EXPECT_TRUE(log.contains("descendant"));
}

} // namespace
