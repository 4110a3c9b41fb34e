// Things that neither fall nor listen are not paired (kinematic bones against the floor), and the
// character controller skips bodies none of whose parts can block it: what must not change with
// that is checked here. A kinematic body let fall while it lies on the floor still lands on it,
// a trigger still hears a kinematic visitor, and the capsule still stops at a kinematic wall but
// walks through a body of triggers and a body it ignores.
#include "PhysicsFixture.h"

namespace physics_test {

using namespace engine;

TEST_F(PhysicsTest, AKinematicBoxLetFallWhereItLiesLandsOnTheFloor) {
    ground();
    // Sunk a little into the floor, as an animated bone or a resting plank may be.
    GameObject& plank = box("Tabla", {0, 0.04f, 0}, {1, 0.1f, 0.3f});
    Rigidbody& body = plank.addComponent<Rigidbody>();
    body.setIsKinematic(true);
    GameObject& other = box("Otra", {0.3f, 0.04f, 0}, {1, 0.1f, 0.3f});
    other.addComponent<Rigidbody>().setIsKinematic(true);
    run(0.5);
    body.setIsKinematic(false);
    run(1.5);
    EXPECT_GT(plank.transform().position().y, -0.05f) << "fell through the floor";
}

TEST_F(PhysicsTest, AKinematicTriggerHearsAKinematicVisitorAndAFallingBoxHearsTheFloor) {
    ground();
    GameObject& zone = box("Zona", {0, 1.5f, 0}, {2, 2, 2});
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    zone.addComponent<Rigidbody>().setIsKinematic(true);
    Recorder& zoneLog = zone.addComponent<Recorder>();
    GameObject& bone = box("Hueso", {10, 1, 0}, {0.3f, 0.3f, 0.3f});
    bone.addComponent<Rigidbody>().setIsKinematic(true);
    GameObject& crate = box("Caja", {5, 2, 0}, {0.5f, 0.5f, 0.5f});
    crate.addComponent<Rigidbody>();
    Recorder& crateLog = crate.addComponent<Recorder>();
    run(0.1);
    bone.transform().setPosition({0, 1.5f, 0});
    run(1.5);
    EXPECT_EQ(zoneLog.events, (std::vector<std::string>{"enter Hueso"}));
    EXPECT_EQ(crateLog.events, (std::vector<std::string>{"collide Ground"}));
}

TEST_F(PhysicsTest, TheCapsuleStopsAtAKinematicWallButNotAtBodiesThatCannotBlockIt) {
    ground();
    struct Case {
        const char* what;
        bool trigger, ignored, blocks;
    } cases[] = {{"solid", false, false, true},
                 {"triggers only", true, false, false},
                 {"ignored against the capsule", false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& walker = scene().createObject("Walker");
        walker.setLayer(test_layers::kPlayer);
        walker.transform().setPosition({0, 0.1f, 0});
        auto& cc = walker.addComponent<CharacterController>();
        cc.setCenter({0, 1, 0});
        GameObject& wall = box("Muro", {2, 1, 0}, {0.4f, 2, 4});
        wall.getComponent<BoxCollider>()->setIsTrigger(c.trigger);
        wall.addComponent<Rigidbody>().setIsKinematic(true);
        if (c.ignored) Physics::ignoreCollision(cc, *wall.getComponent<BoxCollider>(), true);
        run(0.1);
        for (int i = 0; i < 100; ++i)
            cc.move(glm::vec3(2, -2, 0) * 0.02f);
        const float x = walker.transform().position().x;
        if (c.blocks)
            EXPECT_LT(x, 1.4f);
        else
            EXPECT_GT(x, 3.5f);
        engine::destroy(&walker);
        engine::destroy(&wall);
        run(0.05);
    }
}

} // namespace physics_test
