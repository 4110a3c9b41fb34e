// The animator: events, cross-fades, state info timing, disabling and rebinding.
#include "AnimFixtures.h"

#include "engine/core/Log.h"

namespace {

using animtest::clip;
using animtest::expectVec;

// idle holds the arm at x = 0; walk loops once a second with steps; reach moves the arm from
// x = 0 to 10 over one second and stops; run holds it at x = 2.
std::shared_ptr<engine::AnimatorController> controller() {
    // The idle state comes first and is the one that runs when no test asks for another. The last
    // value of each state is its speed.
    auto c = std::make_shared<engine::AnimatorController>();
    c->states.push_back({"idle", clip(R"({ "name": "idle", "length": 2, "loop": true,
        "bones": { "Arm": { "position": [[0, 0, 0, 0]] } } })"),
                         1.0f});
    // The events are listed out of time order, so a test that expects them in order also covers
    // their sorting.
    c->states.push_back({"walk", clip(R"({ "name": "walk", "length": 1, "loop": true,
        "bones": { "Arm": { "position": [[0, 0, 1, 0], [1, 0, 1, 0]] } },
        "events": [ { "time": 0.75, "function": "OnStep", "int": 2 },
                    { "time": 0, "function": "Say", "string": "loop" },
                    { "time": 0.25, "function": "OnStep", "int": 1 } ] })"),
                         1.0f});
    // The event sits exactly on the clip's end, the edge where it could be missed or sent again.
    c->states.push_back({"reach", clip(R"({ "name": "reach", "length": 1,
        "bones": { "Arm": { "position": [[0, 0, 0, 0], [1, 10, 0, 0]] },
                   "Arm/Hand": { "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]] } },
        "events": [ { "time": 1, "function": "Hit" } ] })"),
                         1.0f});
    // At speed 2 the 0.5 s clip lasts 0.25 s, which is the length the state info reports.
    c->states.push_back({"run", clip(R"({ "name": "run", "length": 0.5, "loop": true,
        "bones": { "Arm": { "position": [[0, 2, 0, 0]] } } })"),
                         2.0f});
    return c;
}

// Gives each test its own engine, rig and animator with the controller above. Tests either run
// whole frames or call advance on the animator alone, which moves it by an exact step. The engine
// must stay the first member, as the others are built in it.
class AnimatorTest : public ::testing::Test {
protected:
    engine::Engine engine{1};
    animtest::Rig rig{engine};
    engine::Animator& animator = rig.root.addComponent<engine::Animator>();

    AnimatorTest() { animator.setController(controller()); }
    void frames(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(dt);
    }
};

TEST_F(AnimatorTest, EventsFireOnceEachInOrderAlsoWhenAStepSpansSeveralLoops) {
    animator.play("walk");
    // Frames that end exactly on event times send them once, never again in the next frame.
    for (int i = 0; i < 4; ++i)
        animator.advance(0.25f);
    // The first step sends the events at 0 and 0.25 s, the second none, the third the one at 0.75
    // s. The fourth ends at 1.0 s, which is already the start of the next loop.
    EXPECT_EQ(rig.log.calls,
              (std::vector<std::string>{"say loop", "step 1", "step 2", "say loop"}));
    rig.log.calls.clear();

    // One step of 2.6 s from 1.0 s: every event of the loops it crosses, in time order.
    animator.advance(2.6f);
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"step 1", "step 2", "say loop", "step 1",
                                                       "step 2", "say loop", "step 1"}));
}

TEST_F(AnimatorTest, AnEventAtTheEndOfAClipThatDoesNotLoopFiresOnce) {
    animator.play("reach");
    // Twelve frames are 1.5 s, past the end of the one-second clip. The pose holds the last key
    // while normalized time goes on growing, so only the event count shows that the end was passed
    // once.
    frames(12);
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"hit"}));
    expectVec(rig.arm.localPosition(), {10, 0, 0});
    EXPECT_GT(animator.currentStateInfo().normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, EventsWithoutReceiverAreReportedAndOthersStillArrive) {
    auto& second = rig.root.addComponent<animtest::EventLog>();
    auto c = std::make_shared<engine::AnimatorController>();
    // The clip has no name of its own and takes "test" from the file name given to the parser,
    // which the message below repeats. Both events lie within the single 0.5 s step.
    c->states.push_back({"a", clip(R"({ "length": 1, "events": [
        { "time": 0.1, "function": "Nobody" }, { "time": 0.2, "function": "Scale", "float": 0.5 } ] })"),
                         1.0f});
    animator.setController(c);
    engine::LogCapture log(true);
    animator.advance(0.5f);
    EXPECT_TRUE(log.contains("animation event Nobody of clip 'test' on 'Rig' has no receiver"));
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"scale 5"}));
    EXPECT_EQ(second.calls, rig.log.calls) << "every component declaring the method gets it";
}

TEST_F(AnimatorTest, ACrossFadeReportsTheOldStateUntilTheNextUpdateThenBlends) {
    frames(1); // the default state, idle, starts
    EXPECT_EQ(animator.currentStateInfo().name, "idle");
    // The fade is a fraction of the current state's length here, whereas the clip-list Animation
    // takes seconds.
    animator.crossFade("run", 0.5f); // half of idle's 2 s: a one-second blend
    EXPECT_EQ(animator.currentStateInfo().name, "idle");
    EXPECT_FLOAT_EQ(animator.currentStateInfo().length, 2.0f);
    // The fade begins in this frame, and the info names the target state as soon as it does, long
    // before the blend is over.
    frames(1);
    EXPECT_EQ(animator.currentStateInfo().name, "run");
    EXPECT_FLOAT_EQ(animator.currentStateInfo().length, 0.25f) << "clip length over speed";
    EXPECT_TRUE(animator.isInTransition());
    expectVec(rig.arm.localPosition(), {0.25f, 0, 0}); // an eighth of the way from 0 to 2
    // Four of the eight frames of the blend have passed: half of 2 is 1. Four more complete it.
    frames(3);
    expectVec(rig.arm.localPosition(), {1, 0, 0});
    frames(4);
    expectVec(rig.arm.localPosition(), {2, 0, 0});
    EXPECT_FALSE(animator.isInTransition());

    // Fading into the state that plays changes nothing; play() with a time jumps.
    animator.crossFade("run", 0.5f);
    frames(1);
    EXPECT_FALSE(animator.isInTransition());
    // The start time is a fraction of the clip, so one frame later the time is 0.5 + 0.125 = 0.625
    // s and x is 6.25.
    animator.play("reach", 0.5f);
    frames(1);
    expectVec(rig.arm.localPosition(), {6.25f, 0, 0});
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsPoseAndRestartsWhenEnabled) {
    animator.play("reach");
    frames(4);
    expectVec(rig.arm.localPosition(), {5, 0, 0});
    animator.setEnabled(false);
    // These frames would have brought the clip to its end and sent its event; neither happens
    // while disabled.
    frames(4);
    expectVec(rig.arm.localPosition(), {5, 0, 0});
    EXPECT_EQ(rig.log.calls, std::vector<std::string>{});
    animator.setEnabled(true);
    frames(1);
    // Enabling starts again from the default state, not from the reach that was cut off.
    EXPECT_EQ(animator.currentStateInfo().name, "idle");
    expectVec(rig.arm.localPosition(), {0, 0, 0});
}

TEST_F(AnimatorTest, RebindRestoresTheBindPoseAtOnceAndRestartsTheDefaultState) {
    animator.play("reach");
    frames(6);
    EXPECT_NE(rig.arm.localPosition().x, 0.3f);
    // Disabled first and checked without running a frame, so the pose seen is the one that rebind
    // itself wrote.
    animator.setEnabled(false);
    animator.rebind();
    expectVec(rig.arm.localPosition(), {0.3f, 0, 0});
    expectVec(engine::quatToEuler(rig.hand.localRotation()), {0, 0, 0}, 1e-3f);
    // After a rebind no state is current until the next update, so the name is empty.
    EXPECT_EQ(animator.currentStateInfo().name, "");

    // Enabled, rebound and played: the requested state, from its start.
    animator.setEnabled(true);
    animator.rebind();
    // A play call after the rebind takes the place of the default state; one frame of a one-second
    // clip is 0.125.
    animator.play("walk");
    frames(1);
    EXPECT_EQ(animator.currentStateInfo().name, "walk");
    EXPECT_FLOAT_EQ(animator.currentStateInfo().normalizedTime, 0.125f);
}

TEST_F(AnimatorTest, UnknownStatesAreSkippedWithAMessage) {
    frames(1);
    engine::LogCapture log(true);
    // The request is dropped and the running state goes on. The log is read after a frame, so the
    // test does not depend on whether play or the update reports it.
    animator.play("fly");
    frames(1);
    EXPECT_TRUE(log.contains("animator on 'Rig' has no state 'fly'"));
    EXPECT_EQ(animator.currentStateInfo().name, "idle");
    EXPECT_FALSE(animator.hasState("fly"));
    EXPECT_TRUE(animator.hasState("walk"));
}

TEST(AnimatorController, LoadsStatesAndRefusesBadOnes) {
    engine::LogCapture log(true);
    EXPECT_FALSE(engine::parseAnimatorController(R"({ "states": [] })", "c.json"));
    EXPECT_TRUE(log.contains("c.json: states: expected a list of states"));
    EXPECT_FALSE(engine::parseAnimatorController(
        R"({ "states": [ { "name": "a", "clip": "nowhere/a.json" } ] })", "c.json"));
    EXPECT_TRUE(log.contains("c.json: states[0].clip: 'nowhere/a.json' did not load"));
    // The default names a state that is not in the list. Only the refusal is checked, not its
    // message.
    EXPECT_FALSE(engine::parseAnimatorController(
        R"({ "default": "b", "states": [ { "name": "a", "clip": "puppet_idle.json" } ] })",
        "c.json"));
}

} // namespace
