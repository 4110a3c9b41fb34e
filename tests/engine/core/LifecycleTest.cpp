// Lifecycle order, activation, deferred destruction, references and scenes.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Writes "<name>.<event>" for each lifecycle call into a shared list.
class Recorder : public engine::Behaviour {
    ENGINE_COMPONENT(Recorder, engine::Behaviour)
public:
    // Belongs to the fixture. While it is null, log records nothing.
    Events* events = nullptr;
    std::string label;
    std::function<void()> onUpdate; // extra work in update

    static void describe(engine::Describe<Recorder>& d) { d.field(ENGINE_MEMBER(label)); }

protected:
    void log(const char* what) {
        if (events) events->push_back(label + "." + what);
    }
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override {
        // Logged before the extra work, so that whatever the callback causes comes after this
        // update in the list.
        log("update");
        if (onUpdate) onUpdate();
    }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    Recorder& add(engine::GameObject& g, const std::string& label) {
        // Set up before adding would be nicer, but adding wakes at once: record through a
        // batch so the label is in place for awake.
        engine::LifecycleBatch batch;
        Recorder& r = g.addComponent<Recorder>();
        r.events = &events;
        r.label = label;
        // The batch ends as the method returns, so on an active object awake and enable are in the
        // list when the caller goes on, unless the caller has a batch of its own open.
        return r;
    }
    void frame() { engine.runFrame(1.0 / 60.0); }
    // Hands over the list and leaves an empty one, so each check sees only what happened since the
    // last take.
    Events take() { return std::exchange(events, {}); }

    Events events; // outlives the engine, whose shut-down still records
    engine::Engine engine{1};
    // Declared after the engine because it is initialised from it. It stays bound to the first
    // scene, so after a load a test has to go through the scene manager.
    engine::Scene& scene = engine.scenes().activeScene();
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    engine::GameObject& g = scene.createObject("G");
    add(g, "a");
    // No frame has run yet: awake and enable come from adding the component, while start waits for
    // the next frame.
    EXPECT_EQ(take(), (Events{"a.awake", "a.enable"}));
    frame();
    EXPECT_EQ(take(), (Events{"a.start", "a.update"}));
    frame();
    EXPECT_EQ(take(), (Events{"a.update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    engine::GameObject& parent = scene.createObject("Parent");
    parent.setActive(false);
    // The child's own flag stays on; it is inactive only because its parent is.
    engine::GameObject& child = scene.createObject("Child", &parent.transform());
    add(child, "c");
    frame();
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child.activeInHierarchy());

    parent.setActive(true);
    // The calls come from setActive itself, before any frame runs.
    EXPECT_EQ(take(), (Events{"c.awake", "c.enable"}));
    frame();
    EXPECT_EQ(take(), (Events{"c.start", "c.update"}));

    parent.setActive(false);
    EXPECT_EQ(take(), (Events{"c.disable"}));
    parent.setActive(true);
    frame();
    EXPECT_EQ(take(), (Events{"c.enable", "c.update"})); // awake and start happen once only
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButStartsWhenFirstEnabled) {
    engine::GameObject& g = scene.createObject("G");
    Recorder* r = nullptr;
    {
        // This outer batch keeps the one inside add from waking the component at its end. Without
        // it the behaviour would wake enabled, and the list would also hold d.enable and
        // d.disable.
        engine::LifecycleBatch batch;
        r = &add(g, "d");
        r->setEnabled(false);
    }
    // Awake depends on the object being active, not on the behaviour being enabled; enable and
    // start wait for the first setEnabled(true).
    EXPECT_EQ(take(), (Events{"d.awake"}));
    frame();
    EXPECT_TRUE(take().empty());
    r->setEnabled(true);
    EXPECT_EQ(take(), (Events{"d.enable"}));
    frame();
    EXPECT_EQ(take(), (Events{"d.start", "d.update"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    engine::GameObject& killer = scene.createObject("Killer");
    engine::GameObject& victim = scene.createObject("Victim");
    scene.createObject("VictimChild", &victim.transform());
    Recorder& k = add(killer, "k");
    Recorder& v = add(victim, "v");
    add(*scene.find("VictimChild"), "vc");
    // Gets the awake, enable, start and first update events out of the way, so the list below
    // holds the killer's frame alone.
    frame();
    take();

    engine::Ref<Recorder> victimRef(&v);
    engine::Ref<engine::GameObject> childRef(scene.find("VictimChild"));
    bool stillThereInFrame = false;
    k.onUpdate = [&] {
        engine::destroy(&victim);
        // Read right after the destroy call, while the victim must still exist.
        stillThereInFrame = static_cast<bool>(victimRef);
    };
    frame();
    EXPECT_TRUE(stillThereInFrame);
    // The victims get no more updates once destroyed; both are disabled, then destroyed.
    EXPECT_EQ(take(), (Events{"k.update", "v.disable", "vc.disable", "v.destroy", "vc.destroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene.find("Victim"), nullptr);
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(LifecycleTest, ARefStaysNullWhenItsSlotIsReused) {
    engine::GameObject& first = scene.createObject("First");
    engine::Ref<engine::GameObject> ref(&first);
    // The id serves as the slot's number here; it can come up again after the object is gone.
    const std::uint32_t slot = first.instanceId();
    engine::destroy(&first);
    frame();
    EXPECT_FALSE(ref);
    // A new object may take the same slot; the old reference must not see it.
    engine::GameObject* reused = nullptr;
    // The freed slot need not be the first one handed out, so up to eight objects are made. They
    // all stay alive, which makes each one take a different slot.
    for (int i = 0; i < 8 && !reused; ++i) {
        engine::GameObject& g = scene.createObject("New");
        if (g.instanceId() == slot) reused = &g;
    }
    ASSERT_NE(reused, nullptr);
    // Id and slot match again, so the reference must tell the two objects apart by something more
    // than the id.
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    engine::GameObject& g = scene.createObject("Dart");
    engine::Ref<engine::GameObject> ref(&g);
    engine::destroy(&g, 0.5f);
    // 0.4 s is short of the 0.5 s delay; the further 0.2 s below pass it.
    engine.runFor(0.4);
    EXPECT_TRUE(ref);
    engine.runFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentSearchesRespectTheHierarchyAndActivity) {
    engine::GameObject& root = scene.createObject("Root");
    engine::GameObject& mid = scene.createObject("Mid", &root.transform());
    engine::GameObject& leaf = scene.createObject("Leaf", &mid.transform());
    Recorder& onLeaf = add(leaf, "leaf");
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &onLeaf);
    // The search upwards begins at the object itself, so the leaf's own transform is found before
    // its parent's.
    EXPECT_EQ(leaf.getComponentInParent<engine::Transform>(), &leaf.transform());
    mid.setActive(false);
    // Switching off the middle object hides the leaf, whose own flag is still on. The extra
    // argument true brings inactive objects back in.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &onLeaf);
    EXPECT_EQ(scene.findFirst<Recorder>(), nullptr);
    EXPECT_EQ(scene.findAll<Recorder>(true).size(), 1u);
    // A search by name works the other way round: it includes inactive objects unless told not to.
    EXPECT_EQ(scene.find("Leaf", false), nullptr);
    EXPECT_EQ(scene.find("Leaf"), &leaf);
    EXPECT_EQ(leaf.path(), "/Root/Mid/Leaf");
    // getComponent looks at the object alone, not at its children.
    EXPECT_EQ(root.getComponent(Recorder::staticType()), nullptr);
    EXPECT_NE(leaf.getComponent(engine::Behaviour::staticType()), nullptr); // by base type
}

// A scene with two objects that find each other in awake.
class Finder : public engine::Behaviour {
    ENGINE_COMPONENT(Finder, engine::Behaviour)
public:
    // Static because the scene's builder makes the objects, so the test has no instance to ask. It
    // keeps its value between loads and has to be reset before use.
    static inline int foundInAwake = 0;

protected:
    void awake() override {
        if (gameObject().scene().find("Second")) ++foundInAwake;
    }
};

TEST_F(LifecycleTest, SceneLoadsAtTheFrameBoundaryAndKeepsPersistentObjects) {
    engine::SceneManager& scenes = engine.scenes();
    scenes.registerScene("Menu", 2, [](engine::Scene& s) {
        // Second does not exist yet when this component is added. If it woke at once it would find
        // nothing, and the count would end at 1 and not 2.
        s.createObject("First").addComponent<Finder>();
        s.createObject("Second").addComponent<Finder>();
        return true;
    });
    scenes.registerScene("Broken", 3, [](engine::Scene& s) {
        s.createObject("Half").addComponent<Finder>();
        return false;
    });
    engine::GameObject& keeper = scene.createObject("Keeper");
    engine::dontDestroyOnLoad(keeper);
    engine::Ref<engine::GameObject> keeperRef(&keeper);
    engine::Ref<engine::GameObject> leaver(&scene.createObject("Leaver"));

    Finder::foundInAwake = 0;
    // True means only that the request was accepted; the builder runs at the end of the next
    // frame.
    ASSERT_TRUE(scenes.loadScene(2));
    EXPECT_EQ(scenes.activeScene().name(), "Untitled"); // not before the end of the frame
    frame();
    EXPECT_EQ(scenes.activeScene().name(), "Menu");
    EXPECT_EQ(Finder::foundInAwake, 2); // every object existed before the first awake
    EXPECT_FALSE(leaver);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(scenes.find("Keeper"), keeperRef.get());

    engine::LogCapture log(true);
    // Accepted too, since the name is known; that the builder returns false shows up only when the
    // frame runs.
    ASSERT_TRUE(scenes.loadScene("Broken"));
    frame();
    EXPECT_EQ(scenes.activeScene().name(), "Menu"); // a failed load keeps the old scene
    EXPECT_EQ(Finder::foundInAwake, 2);             // and wakes nothing of the broken one
    EXPECT_TRUE(log.contains("failed to load"));
    // An unknown name is refused at once, with no frame needed.
    EXPECT_FALSE(scenes.loadScene("Nowhere"));
    EXPECT_TRUE(log.contains("no scene named 'Nowhere'"));
}

// A template with a reference to its own child and one to an outside object.
class Holder : public engine::Behaviour {
    ENGINE_COMPONENT(Holder, engine::Behaviour)
public:
    engine::Ref<engine::Transform> inside;
    engine::Ref<engine::GameObject> outside;
    std::vector<engine::Ref<Holder>> holders;
    int amount = 0;
    // Left out of describe, so a copy gets its value from its own awake. The original woke before
    // its amount was set and holds 0, and -1 would mean that awake never ran.
    int amountSeenInAwake = -1;

    static void describe(engine::Describe<Holder>& d) {
        d.field(ENGINE_MEMBER(inside));
        d.field(ENGINE_MEMBER(outside));
        d.field(ENGINE_MEMBER(holders));
        d.field(ENGINE_MEMBER(amount));
    }

protected:
    void awake() override { amountSeenInAwake = amount; }
};

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRepointsInternalReferences) {
    engine::GameObject& world = scene.createObject("World");
    engine::GameObject& original = scene.createObject("Officer");
    engine::GameObject& hand = scene.createObject("Hand", &original.transform());
    hand.transform().setLocalPosition({0.3f, 1.2f, 0});
    hand.setTag("Hand");
    Holder& h = original.addComponent<Holder>();
    Holder& inHand = hand.addComponent<Holder>();
    h.inside = &hand.transform();
    h.outside = &world;
    // One reference to the object itself and one to a component on its child: both must be turned
    // to the copies, inside a vector as well.
    h.holders = {&h, &inHand};
    h.amount = 7;
    inHand.setEnabled(false);

    // The quaternion takes w first, so this is no rotation.
    engine::GameObject& copy = engine::instantiate(original, {5, 0, 5}, glm::quat(1, 0, 0, 0));
    auto* c = copy.getComponent<Holder>();
    ASSERT_NE(c, nullptr);
    engine::GameObject* copiedHand =
        copy.transform().find("Hand") ? &copy.transform().find("Hand")->gameObject() : nullptr;
    ASSERT_NE(copiedHand, nullptr);
    EXPECT_EQ(c->inside.get(), &copiedHand->transform()); // points into the copy
    EXPECT_EQ(c->outside.get(), &world);                  // outside stays outside
    ASSERT_EQ(c->holders.size(), 2u);
    // Had the reference been copied as it stands, this would be the original's component.
    EXPECT_EQ(c->holders[0].get(), c);
    EXPECT_EQ(c->holders[1].get(), copiedHand->getComponent<Holder>());
    EXPECT_EQ(c->amount, 7);
    EXPECT_EQ(c->amountSeenInAwake, 7); // fields are in place before awake
    EXPECT_FALSE(copiedHand->getComponent<Holder>()->enabled());
    EXPECT_EQ(copiedHand->tag(), "Hand");
    EXPECT_EQ(copy.transform().position(), glm::vec3(5, 0, 5));
    // The hand keeps its local offset below a root at height 0, which gives 1.2 in world space.
    EXPECT_NEAR(copiedHand->transform().position().y, 1.2f, 1e-5f);
    EXPECT_EQ(h.inside.get(), &hand.transform()); // the original is untouched
}

} // namespace
