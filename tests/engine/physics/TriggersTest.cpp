// Trigger and collision calls: enter, stay once per fixed step, exit (also when a collider
// leaves the world while inside), changes made from inside a call, and stays told only while
// someone listens for them.
#include "PhysicsFixture.h"

namespace physics_test {

using namespace engine;

// A static trigger zone at the origin and a kinematic visitor that the test moves in and out.
class TriggerZone : public PhysicsTest {
protected:
    TriggerZone()
        : zone(box("Zone", {0, 0, 0}, {2, 2, 2})),
          visitor(box("Visitor", {10, 0, 0}, {0.5f, 0.5f, 0.5f})) {
        zone.getComponent<BoxCollider>()->setIsTrigger(true);
        zoneLog = &zone.addComponent<Recorder>();
        visitor.addComponent<Rigidbody>().setIsKinematic(true);
        visitorLog = &visitor.addComponent<Recorder>();
    }
    void moveVisitor(const glm::vec3& p) { visitor.transform().setPosition(p); }

    GameObject& zone;
    GameObject& visitor;
    Recorder* zoneLog = nullptr;
    Recorder* visitorLog = nullptr;
};

TEST_F(TriggerZone, EnterStayExitReachBothSides) {
    run(0.1);
    EXPECT_TRUE(zoneLog->events.empty());
    moveVisitor({0.5f, 0, 0});
    run(0.02);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Visitor"}));
    EXPECT_EQ(visitorLog->events, (std::vector<std::string>{"enter Zone"}));
    const int before = zoneLog->stays;
    run(0.1); // five fixed steps
    EXPECT_EQ(zoneLog->stays - before, 5);
    moveVisitor({10, 0, 0});
    run(0.02);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Visitor", "exit Visitor"}));
    EXPECT_EQ(visitorLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerZone, LeavingTheWorldWhileInsideProducesTheExit) {
    struct Case {
        const char* how;
        void (*leave)(GameObject& visitor);
    };
    const Case cases[] = {
        {"collider disabled",
         [](GameObject& v) { v.getComponent<BoxCollider>()->setEnabled(false); }},
        {"object deactivated", [](GameObject& v) { v.setActive(false); }},
        {"collider destroyed", [](GameObject& v) { destroy(v.getComponent<BoxCollider>()); }},
        {"object destroyed", [](GameObject& v) { destroy(&v); }},
    };
    for (const Case& c : cases) {
        GameObject& v = box(std::string("Guest"), {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
        v.addComponent<Rigidbody>().setIsKinematic(true);
        const Ref<GameObject> guest(&v);
        run(0.04);
        EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Guest"})) << c.how;
        zoneLog->events.clear();
        c.leave(v);
        run(0.04);
        EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"exit Guest"})) << c.how;
        if (guest) destroy(guest.get());
        run(0.02);
        zoneLog->events.clear();
    }
}

TEST_F(TriggerZone, ADisabledColliderComesBackWithANewEnter) {
    moveVisitor({0, 0, 0});
    run(0.04);
    auto* c = visitor.getComponent<BoxCollider>();
    c->setEnabled(false);
    run(0.04);
    c->setEnabled(true);
    run(0.04);
    EXPECT_EQ(zoneLog->events,
              (std::vector<std::string>{"enter Visitor", "exit Visitor", "enter Visitor"}));
}

TEST_F(TriggerZone, GuestsArrivingTogetherAreToldInTheOrderOfTheirHandles) {
    // Freed slots are taken again last-first, so the guests' handles run against the order
    // they were made in (and so, most likely, against their addresses).
    std::vector<Ref<GameObject>> pads;
    for (int i = 0; i < 6; ++i)
        pads.emplace_back(&scene().createObject("Pad"));
    for (const Ref<GameObject>& pad : pads)
        destroy(pad.get());
    run(0.02);
    std::vector<GameObject*> guests;
    for (int i = 0; i < 6; ++i) {
        GameObject& g = box("Guest" + std::to_string(i),
                            {20.0f + 2.0f * static_cast<float>(i), 0, 0}, {0.3f, 0.3f, 0.3f});
        g.addComponent<Rigidbody>().setIsKinematic(true);
        guests.push_back(&g);
    }
    run(0.02);
    for (GameObject* g : guests)
        g->transform().setPosition({0, 0, 0});
    run(0.02);
    auto key = [](const GameObject* g) {
        const Handle h = g->getComponent<BoxCollider>()->handle();
        return std::pair{h.slot, h.generation};
    };
    std::sort(guests.begin(), guests.end(),
              [&](const GameObject* a, const GameObject* b) { return key(a) < key(b); });
    std::vector<std::string> expected;
    for (const GameObject* g : guests)
        expected.push_back("enter " + g->name());
    EXPECT_EQ(zoneLog->events, expected);
}

// Destroys or switches off things from inside the calls it receives.
class Saboteur : public Behaviour, public PhysicsCallbacks {
    ENGINE_COMPONENT(Saboteur, Behaviour)
public:
    void onTriggerEnter(Collider& other) override {
        other.setEnabled(false);
        GameObject& spawned = gameObject().scene().createObject("Spawned");
        spawned.addComponent<BoxCollider>();
        spawned.addComponent<Rigidbody>();
        destroy(&gameObject());
    }
};

TEST_F(TriggerZone, CallbacksMayAddAndRemoveCollidersAndBodies) {
    zone.addComponent<Saboteur>();
    GameObject& other = box("Other", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f});
    other.addComponent<Rigidbody>().setIsKinematic(true);
    moveVisitor({0, 0, 0});
    run(0.1);
    EXPECT_FALSE(visitor.getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(scene().find("Spawned"));
    EXPECT_FALSE(scene().find("Zone"));
    // The spawned body fell, so it is in the world.
    EXPECT_LT(scene().find("Spawned")->transform().position().y, -0.01f);
}

TEST_F(PhysicsTest, AThrownBodyLandingOnATaggedFloorReportsOneCollisionEnter) {
    GameObject& floor = ground();
    floor.setTag("wood");
    GameObject& cup = box("Cup", {0, 2, 0}, {0.2f, 0.2f, 0.2f});
    Rigidbody& body = cup.addComponent<Rigidbody>();
    body.setVelocity({2, 3, 0});
    Recorder& log = cup.addComponent<Recorder>();
    run(3.0);
    ASSERT_EQ(log.collisions.size(), 1u);
    const Collision& c = log.collisions[0];
    EXPECT_TRUE(c.gameObject().compareTag("wood"));
    EXPECT_EQ(c.thisCollider, cup.getComponent<BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(c.contacts[0].normal.y, 0.9f); // from the floor towards the cup
    // It landed falling at several m/s: the floor came at it from below.
    EXPECT_GT(c.relativeVelocity.y, 3.0f);
}

TEST_F(PhysicsTest, ABodyHearsTheCollisionsOfItsChildColliders) {
    ground();
    GameObject& crate = scene().createObject("Crate");
    crate.transform().setPosition({0, 1, 0});
    crate.addComponent<Rigidbody>();
    Recorder& log = crate.addComponent<Recorder>();
    GameObject& foot = scene().createObject("Foot", &crate.transform());
    foot.addComponent<SphereCollider>().setRadius(0.3f);
    run(1.5);
    EXPECT_EQ(log.events, (std::vector<std::string>{"collide Ground"}));
}

// Counts the collision stays it hears.
class StayCounter : public Behaviour, public PhysicsCallbacks {
    ENGINE_COMPONENT(StayCounter, Behaviour)
public:
    int stays = 0;
    void onCollisionStay(const Collision& c) override {
        ++stays;
        EXPECT_FALSE(c.contacts.empty());
    }
};

TEST_F(PhysicsTest, StaysReachListenersThatArriveGoAndComeBackWhileABodyRests) {
    // A crate on the floor whose only receiver ignores stays, then listeners on the crate and
    // on the body's object of a child collider. Once the world has seen that nobody listens it
    // stops telling the pair; a listener enabled later must hear the very next step.
    ground();
    GameObject& crate = scene().createObject("Crate");
    crate.transform().setPosition({0, 0.3f, 0});
    crate.addComponent<BoxCollider>().setSize(glm::vec3(0.6f));
    crate.addComponent<Rigidbody>();
    Recorder& deaf = crate.addComponent<Recorder>();
    run(2.0);
    EXPECT_EQ(deaf.events, (std::vector<std::string>{"collide Ground"}));
    EXPECT_FALSE(deaf.listensForCollisionStay());

    StayCounter& late = crate.addComponent<StayCounter>();
    run(0.1); // five fixed steps
    EXPECT_EQ(late.stays, 5);
    late.setEnabled(false);
    run(0.1);
    EXPECT_EQ(late.stays, 5);
    late.setEnabled(true);
    run(0.04);
    EXPECT_EQ(late.stays, 7);
    EXPECT_EQ(deaf.events, (std::vector<std::string>{"collide Ground"})) << "no new enter";

    // The body's object hears the stays of a collider on its child.
    GameObject& sack = scene().createObject("Sack");
    sack.transform().setPosition({3, 0.5f, 0});
    sack.addComponent<Rigidbody>();
    GameObject& bottom = scene().createObject("Bottom", &sack.transform());
    bottom.addComponent<SphereCollider>().setRadius(0.3f);
    run(1.0);
    StayCounter& owner = sack.addComponent<StayCounter>();
    run(0.1);
    EXPECT_EQ(owner.stays, 5);
}

} // namespace physics_test
