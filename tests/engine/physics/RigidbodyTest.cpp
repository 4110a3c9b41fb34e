// Rigid bodies: forces in their four modes, explosions, freezing, kinematic bodies, collision
// switches between layers and colliders, hiding and showing, fast bodies.
#include "PhysicsFixture.h"

namespace physics_test {

using namespace engine;

// Checks how rigid bodies answer forces, collision switches and changes to their objects, by
// advancing a small scene and comparing positions and speeds within tolerances. FloatingBody gives
// the force tests a 2 kg box without gravity or angular drag, so that the forces they add are what
// moves it. Time advances through world_.step, which runs one physics step directly, or through
// run, which goes through the engine's frames. Where a switch must affect a resting body, one run
// lets it settle, the switch is changed, and a second run shows the result.
class FloatingBody : public PhysicsTest {
protected:
    // The base class is built first, so box can already be used in this initialiser. The reference
    // points to a component owned by its game object, and is valid only as long as that object
    // keeps it.
    FloatingBody() : body(box("Body", {0, 0, 0}, {1, 1, 1}).addComponent<Rigidbody>()) {
        body.setUseGravity(false);
        body.setMass(2.0f);
        body.setAngularDrag(0.0f);
    }
    Rigidbody& body;
};

TEST_F(FloatingBody, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectedSpeed; // after one 0.02 s step with 10 units along X on a 2 kg body
    };
    // Force and Impulse are divided by the mass, and Force and Acceleration are multiplied by the
    // step time. That gives 0.1, 0.2, 5 and 10 m/s in this order, so no two modes can be mistaken
    // for each other.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        // The same body serves all rows, so the speed left by the previous one has to be cleared.
        body.setVelocity({0, 0, 0});
        body.addForce({10, 0, 0}, c.mode);
        world_.step(0.02f);
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(FloatingBody, ForcesLastOneStepAndFrozenAxesStayStill) {
    // One step adds 100 / 2 * 0.02 = 1 m/s. If the force were kept, the second step would add as
    // much again.
    body.addForce({0, 0, 100});
    world_.step(0.02f);
    const float once = body.velocity().z;
    world_.step(0.02f);
    EXPECT_FLOAT_EQ(body.velocity().z, once);

    body.setConstraints(RigidbodyConstraints::FreezePositionY |
                        RigidbodyConstraints::FreezeRotation);
    run(0.02);
    // X and Y get the same push, so X shows that the push arrived and Y that the constraint held.
    // At 5 m/s for 0.2 s the body covers about 1 m along X.
    body.addForce({5, 5, 0}, ForceMode::VelocityChange);
    body.addTorque({0, 10, 0}, ForceMode::VelocityChange);
    run(0.2);
    EXPECT_NEAR(body.transform().position().y, 0.0f, 1e-4f);
    EXPECT_GT(body.transform().position().x, 0.5f);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-4f);
}

// The crates lie between 2 and 3 m from the centre, well inside the radius of 10, while Far at 20
// m is outside it.
TEST_F(PhysicsTest, AnExplosionScattersBodiesAwayFromItsCentre) {
    std::vector<Rigidbody*> bodies;
    const glm::vec3 places[] = {{2, 0, 0}, {-2, 0, 0}, {0, 0, 2}, {0, 0, -3}, {1.5f, 1, 1.5f}};
    for (const glm::vec3& p : places) {
        Rigidbody& rb = box("Crate", p, {0.5f, 0.5f, 0.5f}).addComponent<Rigidbody>();
        rb.setUseGravity(false);
        bodies.push_back(&rb);
    }
    Rigidbody& far = box("Far", {20, 0, 0}, {0.5f, 0.5f, 0.5f}).addComponent<Rigidbody>();
    far.setUseGravity(false);
    run(0.02);
    for (Rigidbody* rb : bodies)
        rb->addExplosionForce(50.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
    far.addExplosionForce(50.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
    run(0.2);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Projected on the direction from the explosion to the crate's starting place, so only
        // movement outwards counts. This needs bodies and places to stay in the same order.
        const glm::vec3 moved = bodies[i]->transform().position() - places[i];
        EXPECT_GT(glm::dot(moved, glm::normalize(places[i])), 0.3f) << "crate " << i;
    }
    // Nearer bodies fly faster; beyond the radius nothing moves.
    EXPECT_GT(glm::length(bodies[0]->velocity()), glm::length(bodies[3]->velocity()));
    EXPECT_FLOAT_EQ(far.transform().position().x, 20.0f);
}

// The pair is set one way round and read back the other way, because ignoring works in both
// directions. Other stays on layer 0 and lands on the same floor, which shows that the floor is
// solid for layers outside the pair.
TEST_F(PhysicsTest, IgnoredLayerPairsFallThroughEachOtherAndQueriesStillSeeThem) {
    box("RagdollFloor", {0, -0.5f, 0}, {10, 1, 10}, test_layers::kRagdoll);
    GameObject& player = box("Player", {0, 2, 0}, {0.5f, 0.5f, 0.5f}, test_layers::kPlayer);
    player.addComponent<Rigidbody>();
    GameObject& other = box("Other", {3, 2, 0}, {0.5f, 0.5f, 0.5f});
    other.addComponent<Rigidbody>();
    Physics::ignoreLayerCollision(test_layers::kPlayer, test_layers::kRagdoll);
    EXPECT_TRUE(Layers::getIgnoreLayerCollision(test_layers::kRagdoll, test_layers::kPlayer));
    run(1.5);
    EXPECT_LT(player.transform().position().y, -1.0f);
    EXPECT_NEAR(other.transform().position().y, 0.25f, 0.05f);
    // Ignoring a pair affects contacts, not queries. The ray meets the floor's top after 5 m of
    // its 6.
    EXPECT_TRUE(
        Physics::raycast({0, 5, 0}, {0, -1, 0}, 6.0f, {LayerMask::only(test_layers::kRagdoll)}));
}

TEST_F(PhysicsTest, ABodyMovedToAnIgnoredLayerDropsThroughWhatItRestedOn) {
    ground();
    GameObject& plank = box("Plank", {0, 0.25f, 0}, {1, 0.5f, 1});
    plank.addComponent<Rigidbody>();
    // Set before the first run, yet it has no effect while the plank is still on layer 0.
    Physics::ignoreLayerCollision(0, Layers::nameToLayer("Ghost"));
    run(1.0);
    EXPECT_NEAR(plank.transform().position().y, 0.25f, 0.02f);
    // The plank is already touching the floor, so the change of layer has to end an existing
    // contact and set a resting body moving, not just filter new pairs.
    plank.setLayer(Layers::nameToLayer("Ghost"));
    run(1.0);
    EXPECT_LT(plank.transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, IgnoringOnePairOfCollidersLeavesTheOthersColliding) {
    GameObject& floor = ground();
    GameObject& a = box("A", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    a.addComponent<Rigidbody>();
    GameObject& b = box("B", {2, 1, 0}, {0.5f, 0.5f, 0.5f});
    b.addComponent<Rigidbody>();
    run(1.0); // both resting
    // Both boxes rest on the same floor and share its layer, so only a rule for this one pair can
    // let A through while B stays at 0.25, half its height.
    Physics::ignoreCollision(*a.getComponent<Collider>(), *floor.getComponent<Collider>());
    EXPECT_TRUE(
        Physics::getIgnoreCollision(*floor.getComponent<Collider>(), *a.getComponent<Collider>()));
    run(1.0);
    EXPECT_LT(a.transform().position().y, -1.0f);
    EXPECT_NEAR(b.transform().position().y, 0.25f, 0.05f);
}

TEST_F(PhysicsTest, AKinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    ground();
    GameObject& pusher = box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
    Rigidbody& kin = pusher.addComponent<Rigidbody>();
    kin.setIsKinematic(true);
    GameObject& crate = box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    crate.addComponent<Rigidbody>();
    for (int i = 0; i < 50; ++i) {
        // Fifty moves of 0.04 m take the pusher from x = -2 to 0. A frame follows each move, so
        // the crate meets a body advancing at 2 m/s and not a single jump of 2 m.
        pusher.transform().translate({0.04f, 0, 0}, Space::World);
        run(0.02);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f); // gravity does not move it
    // The pusher's front face ends at x = 0.5 and the crate is 0.25 from centre to side, so a
    // pushed crate lies at about 0.75 or further.
    EXPECT_GT(crate.transform().position().x, 0.6f);
}

TEST_F(PhysicsTest, AHiddenBodyLeavesTheWorldAndComesBackWhereItIsShown) {
    ground();
    GameObject& crate = box("Crate", {0, 0.25f, 0}, {0.5f, 0.5f, 0.5f});
    Rigidbody& rb = crate.addComponent<Rigidbody>();
    run(0.5);
    crate.setActive(false);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}, 4.0f));
    crate.transform().setPosition({5, 3, 0});
    run(0.5);
    EXPECT_FLOAT_EQ(crate.transform().position().y, 3.0f); // hidden: it does not fall
    crate.setActive(true);
    // The body comes back at rest, without any speed from before it was hidden.
    EXPECT_LT(glm::length(rb.velocity()), 1e-4f);
    // No step has run since it was shown, so the query must already find it at the new place.
    auto hit = Physics::raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), &crate);
    run(2.0);
    EXPECT_NEAR(crate.transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.05f);
}

TEST_F(PhysicsTest, ABodyDetachedFromItsParentKeepsItsColliders) {
    ground();
    GameObject& hand = scene().createObject("Hand");
    hand.transform().setPosition({0, 2, 0});
    hand.addComponent<Rigidbody>().setIsKinematic(true);
    GameObject& cup = box("Cup", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    // With false the local position is kept, so the cup at (0, 0, 0) moves to the hand's place at
    // y = 2.
    cup.transform().setParent(&hand.transform(), false);
    run(0.2);
    EXPECT_EQ(cup.getComponent<Collider>()->attachedRigidbody(), hand.getComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(cup.transform().position().y, 2.0f);
    // Dropped: it becomes a body of its own and falls.
    cup.transform().setParent(nullptr);
    Rigidbody& own = cup.addComponent<Rigidbody>();
    run(1.5);
    // The collider has changed owner, from the hand's body to the cup's own, without being made
    // again.
    EXPECT_EQ(cup.getComponent<Collider>()->attachedRigidbody(), &own);
    EXPECT_NEAR(cup.transform().position().y, 0.1f, 0.05f);
}

// At 200 m/s a 0.02 s step covers 4 m, so a discrete bullet goes from 0 to 4 without ever
// overlapping the wall around z = 3. The continuous modes look at the path in between and must
// stop it.
TEST_F(PhysicsTest, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    struct Case {
        CollisionDetectionMode mode;
        bool passes;
    };
    const Case cases[] = {{CollisionDetectionMode::Discrete, true},
                          {CollisionDetectionMode::ContinuousDynamic, false},
                          {CollisionDetectionMode::ContinuousSpeculative, false}};
    float z = 0.0f;
    for (const Case& c : cases) {
        box("Wall", {0, 0, z + 3}, {4, 4, 0.05f});
        GameObject& bullet = box("Bullet", {0, 0, z}, {0.1f, 0.1f, 0.1f});
        Rigidbody& rb = bullet.addComponent<Rigidbody>();
        rb.setUseGravity(false);
        rb.setCollisionDetectionMode(c.mode);
        rb.setVelocity({0, 0, 200});
        run(0.1);
        EXPECT_EQ(bullet.transform().position().z > z + 3, c.passes) << static_cast<int>(c.mode);
        // Earlier walls and bullets stay in the scene. A bullet that passes flies only about 20 m
        // in 0.1 s, so 100 m keeps the cases apart.
        z += 100.0f;
    }
}

TEST_F(PhysicsTest, TheCentreOfMassComesFromTheCollidersUntilSet) {
    GameObject& g = scene().createObject("Pig");
    g.addComponent<BoxCollider>().setCenter({0, 1, 0});
    Rigidbody& rb = g.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    run(0.02);
    EXPECT_NEAR(glm::length(rb.centerOfMass() - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    // The value is local to the object, which sits unturned at the origin, so the world position
    // is the same. Moving the centre of mass must not move the object itself.
    rb.setCenterOfMass({0, -1, 0});
    run(0.02);
    EXPECT_NEAR(glm::length(rb.worldCenterOfMass() - glm::vec3(0, -1, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(g.transform().position().y, 0.0f, 1e-4f); // the object stays put
}

} // namespace physics_test

namespace physics_test {

// The crate starts exactly at its resting height, but a body has to lie still for a while before
// it sleeps, so it is still awake after 0.2 s.
TEST_F(PhysicsTest, ARestingBodyFallsAsleepAndAPushWakesIt) {
    ground();
    GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody& rb = crate.addComponent<Rigidbody>();
    run(0.2);
    EXPECT_FALSE(rb.isSleeping());
    run(4.0);
    EXPECT_TRUE(rb.isSleeping());
    rb.addForce({0, 5, 0}, ForceMode::VelocityChange);
    // Checked before any step: the push itself wakes the body.
    EXPECT_FALSE(rb.isSleeping());
    run(0.2);
    EXPECT_GT(crate.transform().position().y, 1.0f);
}

// Uses TEST and its own engine, because the fixture builds its world before a test can create any
// objects.
TEST(PhysicsWorldStart, AWorldMadeAfterTheSceneTakesInWhatIsAlreadyThere) {
    Engine engine(3);
    Scene& scene = engine.scenes().activeScene();
    GameObject& floor = scene.createObject("Floor");
    floor.addComponent<BoxCollider>().setSize({10, 1, 10});
    GameObject& ball = scene.createObject("Ball");
    ball.transform().setPosition({0, 3, 0});
    ball.addComponent<SphereCollider>();
    ball.addComponent<Rigidbody>();
    GameObject& hidden = scene.createObject("Hidden");
    hidden.transform().setPosition({3, 0, 0});
    hidden.addComponent<BoxCollider>();
    hidden.setActive(false);
    // Created last, so it has to take in the colliders and the body already in the scene. The
    // ball's default radius is 0.5, which puts its centre at y = 1 on the floor's top.
    PhysicsWorld world;
    engine.runFor(2.0, 0.02);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.03f); // on the floor's top at 0.5
    EXPECT_FALSE(Physics::raycast({3, 5, 0}, {0, -1, 0}, 4.0f));
}

} // namespace physics_test
