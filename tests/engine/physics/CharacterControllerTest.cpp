// The character controller: steps, walls, slopes, fast moves, riding platforms, and what it
// tells its object about the moves.
#include "PhysicsFixture.h"

#include "engine/core/Math.h"

namespace physics_test {

using namespace engine;

// A 2 m tall, 0.5 m radius controller standing with its feet at the origin of its object.
class Walker : public PhysicsTest {
protected:
    Walker() : body(scene().createObject("Walker")), cc(body.addComponent<CharacterController>()) {
        body.setLayer(test_layers::kPlayer);
        cc.setCenter({0, 1, 0});
        log = &body.addComponent<Recorder>();
    }
    // `frames` moves of 1/50 s at `velocity` (m/s) with a steady fall of 2 m/s.
    void walk(const glm::vec3& velocity, int frames) {
        for (int i = 0; i < frames; ++i)
            cc.move((velocity + glm::vec3(0, -2, 0)) * 0.02f);
    }
    glm::vec3 feet() const { return body.transform().position(); }
    void placeAt(const glm::vec3& p) {
        body.transform().setPosition(p);
        walk({0, 0, 0}, 80); // settle onto the ground
    }

    GameObject& body;
    CharacterController& cc;
    Recorder* log = nullptr;
};

TEST_F(Walker, StandsOnTheGroundAndKeepsTheSkinWidthAway) {
    ground();
    placeAt({0, 1, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_EQ(cc.collisionFlags(), CollisionFlags::Below);
    EXPECT_NEAR(feet().y, cc.skinWidth(), 0.01f);
    EXPECT_EQ(&cc.ground()->gameObject(), scene().find("Ground"));
}

TEST_F(Walker, ClimbsStepsUpToTheStepOffsetAndNoHigher) {
    struct Case {
        float height;
        bool climbs;
    };
    const Case cases[] = {{0.1f, true}, {0.3f, true}, {0.6f, false}, {1.0f, false}};
    float x = 0.0f;
    ground();
    for (const Case& c : cases) {
        // A step whose face is 1 m ahead of the walker.
        box("Step", {x, c.height / 2, 3.5f}, {2, c.height, 5});
        placeAt({x, 0, 0});
        walk({0, 0, 2}, 100);
        if (c.climbs) {
            EXPECT_GT(feet().z, 2.0f) << c.height;
            EXPECT_NEAR(feet().y, c.height + cc.skinWidth(), 0.02f) << c.height;
            EXPECT_TRUE(cc.isGrounded()) << c.height;
        } else {
            EXPECT_LT(feet().z, 0.5f + 0.01f) << c.height; // radius away from the face at z=1
            EXPECT_NEAR(feet().y, cc.skinWidth(), 0.02f) << c.height;
            EXPECT_TRUE(cc.collisionFlags() & CollisionFlags::Sides) << c.height;
        }
        x += 10.0f;
    }
}

TEST_F(Walker, SlidesAlongAWallItWalksIntoAtAnAngle) {
    ground();
    box("Wall", {0, 1.5f, 2.5f}, {20, 3, 1}); // face at z = 2
    placeAt({0, 0, 0});
    walk({2, 0, 2}, 100); // 4 m along each axis
    EXPECT_NEAR(feet().z, 1.5f, 0.1f);
    EXPECT_GT(feet().x, 3.0f);
    EXPECT_EQ(log->events.front(), "hit Ground");
    EXPECT_NE(std::find(log->events.begin(), log->events.end(), "hit Wall"), log->events.end());
}

TEST_F(Walker, IsGroundedOnSlopesBelowTheLimitOnly) {
    struct Case {
        float degrees;
        bool grounded;
    };
    const Case cases[] = {
        {0.0f, true}, {20.0f, true}, {40.0f, true}, {55.0f, false}, {70.0f, false}};
    float x = 0.0f;
    for (const Case& c : cases) {
        // A wide ramp rising towards +Z whose surface passes through (x, 0, 0).
        GameObject& ramp = scene().createObject("Ramp");
        ramp.addComponent<BoxCollider>().setSize({4, 1, 30});
        const glm::quat tilt = eulerToQuat({-c.degrees, 0, 0});
        ramp.transform().setPositionAndRotation(glm::vec3(x, 0, 0) - tilt * glm::vec3(0, 0.5f, 0),
                                                tilt);
        body.transform().setPosition({x, 3, 0});
        walk({0, 0, 0}, 120);
        EXPECT_EQ(cc.isGrounded(), c.grounded) << c.degrees;
        if (!c.grounded) {
            EXPECT_LT(feet().z, -0.5f) << c.degrees << ": it slides down";
        }
        x += 20.0f;
    }
}

TEST_F(Walker, DoesNotTunnelThroughAThinWallAtEightMetresPerSecond) {
    ground();
    box("Plank", {0, 1, 3}, {4, 2, 0.02f});
    placeAt({0, 0, 0});
    walk({0, 0, 8}, 100);
    EXPECT_LT(feet().z, 3.0f - cc.radius() + 0.01f);
    EXPECT_GT(feet().z, 2.0f);
}

TEST_F(Walker, RidesAMovingPlatformAndTurnsWithIt) {
    GameObject& back = box("Back", {0, -0.25f, 0}, {4, 0.5f, 4});
    back.addComponent<Rigidbody>().setIsKinematic(true);
    placeAt({0, 0.5f, 0});
    ASSERT_TRUE(cc.isGrounded());
    for (int i = 0; i < 50; ++i) {
        back.transform().translate({0.02f, 0.004f, 0}, Space::World);
        back.transform().rotate({0, 0.5f, 0}, Space::World);
        run(0.02); // the world takes the platform's new pose
        cc.move({0, -0.04f, 0});
    }
    EXPECT_NEAR(feet().x, 1.0f, 0.05f);
    EXPECT_NEAR(feet().y, 0.2f + cc.skinWidth(), 0.03f);
    EXPECT_NEAR(deltaAngle(0.0f, body.transform().eulerAngles().y), 25.0f, 0.5f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(Walker, TriggersSeeItAndLayerIgnoresLetItThrough) {
    ground();
    GameObject& zone = box("Zone", {0, 1, 3}, {2, 2, 1});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    Recorder& zoneLog = zone.addComponent<Recorder>();
    box("Bones", {0, 1, 6}, {4, 2, 0.5f}, test_layers::kRagdoll);
    Physics::ignoreLayerCollision(test_layers::kPlayer, test_layers::kRagdoll);
    placeAt({0, 0, 0});
    for (int i = 0; i < 80; ++i) {
        walk({0, 0, 5}, 1);
        run(0.02);
    }
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter Walker", "exit Walker"}));
    EXPECT_GT(feet().z, 7.0f); // walked through the bones
}

// Moves from a behaviour's update, as game code does, so that frame time applies.
class SimpleWalk : public Behaviour {
    ENGINE_COMPONENT(SimpleWalk, Behaviour)
public:
    glm::vec3 speed{0.0f};

protected:
    void update() override { getComponent<CharacterController>()->simpleMove(speed); }
};

TEST_F(Walker, SimpleMoveWalksAtItsSpeedAndFallsWithGravity) {
    ground();
    body.transform().setPosition({0, 3, 0});
    SimpleWalk& walker = body.addComponent<SimpleWalk>();
    run(2.0); // falls 3 m and lands
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(feet().y, cc.skinWidth(), 0.01f);
    walker.speed = {0, 0, 1.5f};
    run(2.0);
    EXPECT_NEAR(feet().z, 3.0f, 0.05f);
    EXPECT_NEAR(cc.velocity().z, 1.5f, 0.01f);
    EXPECT_TRUE(cc.isGrounded());
}

TEST_F(Walker, ADisabledControllerDoesNotMove) {
    ground();
    placeAt({0, 0, 0});
    cc.setEnabled(false);
    EXPECT_EQ(cc.move({1, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(feet().x, 0.0f, 1e-6f);
}

} // namespace physics_test
