// Invokes and routines on game time: time scale, stopping, nesting and the frame phases.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs invokes and coroutines through engine frames of a chosen length and compares what they
// leave in a trace or a counter. Actor has routines with different waits and writes its own update
// and late update into the same trace, which shows where in the frame a routine resumed. Waiter
// has routines that wait for another one, by handle or by awaiting it directly. A test starts its
// work, runs frames and then reads the trace. What a routine does before its first wait is already
// there when startRoutine returns.
class Actor : public engine::Behaviour {
    ENGINE_COMPONENT(Actor, engine::Behaviour)
public:
    std::vector<std::string> trace;
    int hits = 0;

    void Hit() { ++hits; }
    // Declaring the method is what lets invoke("Hit", 0.1f) find it by name, with no callback
    // given.
    static void describe(engine::Describe<Actor>& d) { d.method(ENGINE_MEMBER(Hit)); }

    engine::Routine waitGame(float s) {
        co_await engine::wait(s);
        trace.push_back("game");
    }
    engine::Routine waitReal(float s) {
        co_await engine::waitRealtime(s);
        trace.push_back("real");
    }
    // The name is taken by value, so the coroutine keeps its own copy. A reference to the caller's
    // temporary string would dangle by the time the wait is over.
    engine::Routine child(std::string name, float s) {
        trace.push_back(name + ":begin");
        co_await engine::wait(s);
        trace.push_back(name + ":end");
    }
    engine::Routine instant(std::string name) {
        trace.push_back(name);
        co_return;
    }
    engine::Routine chainOfInstants() {
        for (int i = 0; i < 3; ++i)
            co_await instant("instant" + std::to_string(i));
        trace.push_back("chain:end");
    }
    engine::Routine parent() {
        trace.push_back("parent:begin");
        co_await child("a", 0.5f);
        trace.push_back("parent:after-a");
        co_await child("b", 0.25f);
        trace.push_back("parent:end");
    }
    engine::Routine phases() {
        co_await engine::nextFrame();
        trace.push_back("next");
        co_await engine::fixedStep();
        trace.push_back("fixed");
        co_await engine::endOfFrame();
        trace.push_back("end-of-frame");
        co_await engine::endOfFrame();
        trace.push_back("end-of-next-frame");
    }
    // Has no end of its own, so only a stop, a deactivation or a destruction ends it. The counter
    // shows whether it is still being resumed.
    engine::Routine forever() {
        for (;;) {
            co_await engine::nextFrame();
            ++hits;
        }
    }
    engine::Routine untilHit() {
        // The predicate reads a member through this, so it must not be called once the actor is
        // gone.
        co_await engine::waitUntil([this] { return hits > 0; });
        trace.push_back("hit");
    }
    engine::Routine stopsItself() {
        trace.push_back("before");
        stopAllRoutines();
        co_await engine::nextFrame(); // never continues: it was stopped while running
        trace.push_back("after");
    }

protected:
    void update() override { trace.push_back("update"); }
    void lateUpdate() override { trace.push_back("late"); }
};

class Waiter : public engine::Behaviour {
    ENGINE_COMPONENT(Waiter, engine::Behaviour)
public:
    // The flag is a reference into the test, so it has to outlive the routine.
    engine::Routine run(engine::RoutineHandle other, bool& flag) {
        co_await engine::waitFor(other);
        flag = true;
    }
    // When the child is another object's member, this routine depends on two objects: its own and
    // the child's.
    engine::Routine awaitChild(engine::Routine child, bool& flag) {
        co_await std::move(child);
        flag = true;
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    engine::Engine engine{1};
    // The members are initialised in this order, each from the one before it.
    engine::GameObject& object = engine.scenes().activeScene().createObject("Actor");
    Actor& actor = object.addComponent<Actor>();
    static constexpr double dt = 1.0 / 60.0;
};

TEST(Scheduler, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    constexpr double dt = 1.0 / 60.0;
    struct Case {
        float timeScale;
        double realSeconds; // how long to run
        bool gameDone;
        bool invokeDone;
    };
    // At half speed 1.1 real seconds are 0.55 game seconds, too few for a wait of 1, while 2.1
    // give 1.05. At scale 0 game time stands still, and only the real-time wait ends.
    const Case cases[] = {
        {1.0f, 1.1, true, true},
        {0.5f, 1.1, false, false},
        {0.5f, 2.1, true, true},
        {0.0f, 5.0, false, false},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that no clock, trace or pending invoke is carried over.
        engine::Engine e(1);
        Actor& a = e.scenes().activeScene().createObject("A").addComponent<Actor>();
        e.time().setTimeScale(c.timeScale);
        a.startRoutine(a.waitGame(1.0f));
        a.startRoutine(a.waitReal(1.0f));
        bool invoked = false;
        a.invoke("Ring", 1.0f, [&] { invoked = true; });
        e.runFor(c.realSeconds, dt);
        const auto has = [&](const char* what) {
            return std::find(a.trace.begin(), a.trace.end(), what) != a.trace.end();
        };
        EXPECT_EQ(has("game"), c.gameDone)
            << "time scale " << c.timeScale << " after " << c.realSeconds;
        EXPECT_EQ(invoked, c.invokeDone)
            << "time scale " << c.timeScale << " after " << c.realSeconds;
        EXPECT_TRUE(has("real")) << "time scale " << c.timeScale;
        // An invoke counts as pending until it has run.
        EXPECT_EQ(a.isInvoking("Ring"), !c.invokeDone);
    }
}

TEST_F(SchedulerTest, InvokesAreNamedCancelledAndRepeated) {
    int rings = 0;
    actor.invoke("Ring", 0.5f, [&] { ++rings; });
    // Adds 100, so a cancelled call that ran all the same would show up in the count.
    actor.invoke("Other", 0.5f, [&] { rings += 100; });
    EXPECT_TRUE(actor.isInvoking("Ring"));
    actor.cancelInvoke("Other");
    EXPECT_FALSE(actor.isInvoking("Other"));
    // Without a name it asks whether anything is pending; Ring still is.
    EXPECT_TRUE(actor.isInvoking());
    engine.runFor(0.6, dt);
    EXPECT_EQ(rings, 1);
    EXPECT_FALSE(actor.isInvoking());

    actor.invoke("Hit", 0.1f); // by method name
    actor.invokeRepeating("Tick", 0.0f, 0.25f, [&] { ++rings; });
    engine.runFor(1.0, dt);
    EXPECT_EQ(actor.hits, 1);
    EXPECT_EQ(rings, 1 + 4); // at 0 (next frame), 0.25, 0.5, 0.75
    // Without a name it cancels everything, the repeating Tick included, so the next second adds
    // nothing to the 5.
    actor.cancelInvoke();
    engine.runFor(1.0, dt);
    EXPECT_EQ(rings, 5);
}

TEST_F(SchedulerTest, AnInvokeMayCancelAnotherDueInTheSameFrame) {
    bool second = false;
    // Both fall due together and First was made first, so Second is cancelled when its own time
    // has already come. The scheduler must still leave it out.
    actor.invoke("First", 0.1f, [&] { actor.cancelInvoke("Second"); });
    actor.invoke("Second", 0.1f, [&] { second = true; });
    engine.runFor(0.5, dt);
    EXPECT_FALSE(second);
}

TEST_F(SchedulerTest, InvokesDueInOneFrameRunEarliestFirstThenInTheOrderTheyWereMade) {
    // All three fall due in the first frame of 1/60 s; the later-due one was made first.
    std::vector<std::string> order;
    actor.invoke("Later", 0.012f, [&] { order.push_back("later"); });
    actor.invoke("Earlier", 0.004f, [&] { order.push_back("earlier"); });
    actor.invoke("AlsoLater", 0.012f, [&] { order.push_back("also later"); });
    engine.runFrame(dt);
    // Due time decides first, so earlier overtakes later although it was made second. The two that
    // are due at 0.012 s keep the order they were made in.
    EXPECT_EQ(order, (std::vector<std::string>{"earlier", "later", "also later"}));
}

TEST_F(SchedulerTest, InvokesSurviveDeactivationButNotDestruction) {
    int calls = 0;
    actor.invoke("Later", 0.2f, [&] { ++calls; });
    // The call still comes 0.2 s later, unlike a routine, which deactivation ends.
    object.setActive(false);
    engine.runFor(0.3, dt);
    EXPECT_EQ(calls, 1);
    object.setActive(true);
    actor.invoke("Later", 0.2f, [&] { ++calls; });
    // Destroys the component alone; its object stays, yet the pending call is dropped.
    engine::destroy(&actor);
    engine.runFor(0.3, dt);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, RoutinesAwaitRoutinesToTheirEnd) {
    actor.startRoutine(actor.parent());
    // Starting runs the parent at once, through the awaited child and up to that child's first
    // wait.
    EXPECT_EQ(actor.trace, (std::vector<std::string>{"parent:begin", "a:begin"}));
    actor.trace.clear();
    // The two waits take 0.5 s and 0.25 s one after the other, so 1 s covers both.
    engine.runFor(1.0, dt);
    std::vector<std::string> order;
    for (const auto& t : actor.trace)
        if (t != "update" && t != "late") order.push_back(t);
    EXPECT_EQ(order, (std::vector<std::string>{"a:end", "parent:after-a", "b:begin", "b:end",
                                               "parent:end"}));
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerTest, AChildThatNeverWaitsHandsBackAtOnce) {
    actor.startRoutine(actor.chainOfInstants());
    // No frame has run: a child that ends without waiting gives control straight back, so the
    // whole chain finishes inside startRoutine.
    EXPECT_EQ(actor.trace,
              (std::vector<std::string>{"instant0", "instant1", "instant2", "chain:end"}));
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerTest, StoppingAParentStopsTheChildItAwaits) {
    engine::RoutineHandle h = actor.startRoutine(actor.parent());
    // Child a is in the middle of its 0.5 s wait here. The handle is the parent's, so the stop has
    // to reach down to the child.
    engine.runFor(0.2, dt);
    actor.stopRoutine(h);
    engine.runFor(1.0, dt);
    for (const auto& t : actor.trace)
        EXPECT_NE(t, "a:end");
    EXPECT_FALSE(engine.scheduler().isRunning(h));
}

TEST_F(SchedulerTest, WaitForAnotherStartedRoutine) {
    engine::RoutineHandle a = actor.startRoutine(actor.child("a", 0.5f));
    bool done = false;
    Waiter& w = object.addComponent<Waiter>();
    // The other routine is under way already and is waited for by its handle, not run as a child.
    // It ends after 0.5 s, between the checks at 0.4 s and 0.6 s.
    w.startRoutine(w.run(a, done));
    engine.runFor(0.4, dt);
    EXPECT_FALSE(done);
    engine.runFor(0.2, dt);
    EXPECT_TRUE(done);
}

TEST_F(SchedulerTest, DeactivationAndDestructionEndRoutines) {
    actor.startRoutine(actor.forever());
    engine.runFor(0.1, dt);
    const int before = actor.hits;
    EXPECT_GT(before, 0);
    object.setActive(false);
    // Switched back on with no frame in between: the routine has been ended, not paused.
    object.setActive(true);
    engine.runFor(0.1, dt);
    EXPECT_EQ(actor.hits, before); // deactivation ended it for good

    actor.startRoutine(actor.forever());
    actor.setEnabled(false); // disabling does not stop routines
    engine.runFor(0.1, dt);
    EXPECT_GT(actor.hits, before);
    engine::destroy(&object);
    // Destruction waits for the end of a frame, so one has to run before the routines are counted.
    engine.runFrame(dt);
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);

    engine::LogCapture log(true);
    engine::GameObject& off = engine.scenes().activeScene().createObject("Off");
    Actor& offActor = off.addComponent<Actor>();
    off.setActive(false);
    // On an inactive object no routine starts: the returned handle tests as false and a message is
    // logged.
    EXPECT_FALSE(offActor.startRoutine(offActor.forever()));
    EXPECT_TRUE(log.contains("inactive"));
}

TEST_F(SchedulerTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    // The stop comes from inside the running body, which goes on to its next co_await and is not
    // resumed from there.
    actor.startRoutine(actor.stopsItself());
    engine.runFor(0.1, dt);
    EXPECT_EQ(std::count(actor.trace.begin(), actor.trace.end(), "before"), 1);
    EXPECT_EQ(std::count(actor.trace.begin(), actor.trace.end(), "after"), 0);
    EXPECT_EQ(engine.scheduler().runningRoutines(), 0u);
}

TEST_F(SchedulerTest, FramePhasesResumeInLoopOrder) {
    engine.runFrame(dt); // started
    actor.trace.clear();
    actor.startRoutine(actor.phases());
    // Frame 1: next-frame resumes after update; the fixed step is in frame 2 (dt 0.02 s).
    engine.runFrame(0.01);
    EXPECT_EQ(actor.trace, (std::vector<std::string>{"update", "next", "late"}));
    actor.trace.clear();
    // This frame brings a fixed step, which comes before update. The routine then waits for the
    // end of the same frame.
    engine.runFrame(0.02);
    EXPECT_EQ(actor.trace, (std::vector<std::string>{"fixed", "update", "late", "end-of-frame"}));
    actor.trace.clear();
    // The second endOfFrame was awaited during an end of frame, so it has to wait for the next one
    // and not resume twice in the same phase.
    engine.runFrame(0.01);
    EXPECT_EQ(actor.trace, (std::vector<std::string>{"update", "late", "end-of-next-frame"}));
}

// Routines of one object run by another: the routine ends as soon as the object it belongs to
// is gone, before anything of it (its predicate, the rest of its body) can touch freed memory.
TEST_F(SchedulerTest, AMemberRoutineEndsWithItsObjectWhoeverRunsIt) {
    enum class How { StartedByAnother, AwaitedByAnother, WaitingOnItsPredicate };
    for (How how : {How::StartedByAnother, How::AwaitedByAnother, How::WaitingOnItsPredicate}) {
        SCOPED_TRACE(static_cast<int>(how));
        engine::GameObject& other = engine.scenes().activeScene().createObject("Other");
        Actor& victim = other.addComponent<Actor>();
        Waiter& runner = object.addComponent<Waiter>();
        bool parentGoesOn = false;
        engine::RoutineHandle h;
        // The handle comes from the runner, but the body works on the victim's members.
        if (how == How::StartedByAnother)
            h = runner.startRoutine(victim.forever());
        else if (how == How::AwaitedByAnother)
            h = runner.startRoutine(runner.awaitChild(victim.forever(), parentGoesOn));
        else
            h = runner.startRoutine(victim.untilHit());
        engine.runFor(0.1, dt);
        // Proves the routine is alive before the victim goes; otherwise the check after the
        // destruction would show nothing.
        ASSERT_TRUE(engine.scheduler().isRunning(h));
        engine::destroy(&other);
        engine.runFor(0.1, dt);
        EXPECT_FALSE(engine.scheduler().isRunning(h));
        EXPECT_FALSE(parentGoesOn) << "the routine awaiting it ends with it";
        // Each round adds its own Waiter to the shared object, so this one is removed, and the
        // frame below carries that out.
        engine::destroy(&runner);
        engine.runFrame(dt);
    }
}

} // namespace
