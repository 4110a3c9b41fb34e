// The clip-list animation: play, cross-fade, queue, stop, lengths and jumping to a clip's end.
#include "AnimFixtures.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"

namespace {

using animtest::clip;
using animtest::expectVec;

// Runs an Animation on the rig through whole engine frames and compares the arm's position, the
// playing clips and the events received. The clips hold or reach distinct x values, so a position
// tells which clip drives the arm and with what weight. Frames last 0.125 s, which a float holds
// exactly, so eight of them make one second without rounding. The engine is declared first because
// the rig and the animation are built in its scene.
class AnimationTest : public ::testing::Test {
protected:
    engine::Engine engine{1};
    animtest::Rig rig{engine};
    engine::Animation& anim = rig.root.addComponent<engine::Animation>();

    AnimationTest() {
        // Added first and started without a play call, so tests that call none begin in this clip.
        // Its x is four times the clip time.
        anim.addClip(clip(R"({ "name": "intro", "length": 1,
            "bones": { "Arm": { "position": [[0, 0, 0, 0], [1, 4, 0, 0]] },
                       "Arm/Hand": { "scale": [[0, 1, 1, 1], [1, 2, 2, 2]] } },
            "events": [ { "time": 0.5, "function": "Say", "string": "half" } ] })"));
        anim.addClip(clip(R"({ "name": "hold", "length": 1, "loop": true,
            "bones": { "Arm": { "position": [[0, 8, 0, 0]] } } })"));
        anim.addClip(clip(R"({ "name": "after", "length": 0.5,
            "bones": { "Arm": { "position": [[0, -1, 0, 0]] } },
            "events": [ { "time": 0, "function": "Say", "string": "after" } ] })"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(0.125);
    }
};

TEST_F(AnimationTest, TheDefaultClipPlaysByItselfStopsAtItsEndAndQueuedClipsFollow) {
    EXPECT_FLOAT_EQ(anim.clipLength("after"), 0.5f);
    // Four frames are 0.5 s: x is 2 and the event at 0.5 s has been sent.
    frames(4);
    EXPECT_TRUE(anim.isPlaying("intro"));
    expectVec(rig.arm.localPosition(), {2, 0, 0});
    EXPECT_TRUE(anim.playQueued("after"));
    EXPECT_FALSE(anim.isPlaying("after"));
    frames(4); // intro reaches its end: its last keys, then the queued clip starts
    EXPECT_FALSE(anim.isPlaying("intro"));
    EXPECT_TRUE(anim.isPlaying("after"));
    // The queued clip already counts as playing, but the arm still shows the intro's last key; the
    // next frame brings x = -1.
    expectVec(rig.arm.localPosition(), {4, 0, 0});
    frames(1);
    expectVec(rig.arm.localPosition(), {-1, 0, 0});
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"say half", "say after"}));
    // One second is more than the 0.5 s of the clip, so nothing is left playing.
    frames(8);
    EXPECT_FALSE(anim.isPlaying());
    expectVec(rig.arm.localPosition(), {-1, 0, 0}); // a stopped animation leaves the pose
}

TEST_F(AnimationTest, CrossFadeBlendsOverSecondsAndPlayCutsAtOnce) {
    anim.play("hold");
    frames(1);
    expectVec(rig.arm.localPosition(), {8, 0, 0});
    anim.crossFade("intro", 0.5f);
    // Half of the 0.5 s fade has passed: 0.5 * 1 + 0.5 * 8 = 4.5.
    frames(2); // intro at 0.25 s (x = 1) with half the weight; hold (x = 8) the other half
    expectVec(rig.arm.localPosition(), {4.5f, 0, 0});
    EXPECT_TRUE(anim.isPlaying("hold"));
    frames(2);
    EXPECT_FALSE(anim.isPlaying("hold")) << "faded out";
    expectVec(rig.arm.localPosition(), {2, 0, 0});

    anim.play("hold");
    frames(1);
    EXPECT_FALSE(anim.isPlaying("intro"));
    expectVec(rig.arm.localPosition(), {8, 0, 0});
}

TEST_F(AnimationTest, JumpingTheIntroToItsEndAndDisablingLeavesItsLastKeys) {
    frames(1);
    ASSERT_TRUE(anim.isPlaying("intro"));
    // Normalized time 1 is the clip's end. The sample call is needed to write that pose to the
    // bones, since the animation is disabled before another frame runs.
    anim.state("intro")->setNormalizedTime(1.0f);
    anim.sample();
    anim.setEnabled(false);
    expectVec(rig.arm.localPosition(), {4, 0, 0});
    expectVec(rig.hand.localScale(), {2, 2, 2});
    frames(10);
    expectVec(rig.arm.localPosition(), {4, 0, 0});
    // The jump passed over the event at 0.5 s, which stays unsent.
    EXPECT_EQ(rig.log.calls, std::vector<std::string>{}) << "sampling sends no events";
}

TEST_F(AnimationTest, StopRewindsAndUnknownClipsAreSkipped) {
    frames(4);
    anim.stop();
    EXPECT_FALSE(anim.isPlaying());
    // The state had run for 0.5 s, so a zero here comes from the stop.
    EXPECT_EQ(anim.state("intro")->time(), 0.0f);
    engine::LogCapture log(true);
    // An unknown name gives false and a zero length, not a failure, and leaves a message in the
    // log.
    EXPECT_FALSE(anim.play("fly"));
    EXPECT_EQ(anim.clipLength("fly"), 0.0f);
    EXPECT_TRUE(log.contains("animation on 'Rig' has no clip 'fly'"));
}

} // namespace
