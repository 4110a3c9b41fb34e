// Timelines played by a director, and blend-shape weights.
#include "AnimFixtures.h"

#include "engine/anim/Animation.h"
#include "engine/anim/BlendShapes.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Log.h"

namespace {

using animtest::clip;
using animtest::expectVec;

// Plays a timeline through a director and checks what it moves, shows and signals, then tests
// blend-shape weights on their own. The cutscene text below drives both director tests: it names
// its targets by path, and the fixture builds objects to match. The tests run frames of 0.25 s and
// read the results from the arm, the prop, the event log and the two animation components. The
// last tests need no director: one gives the timeline parser bad texts, the other sets weights
// directly and by method name.
const char* kCutscene = R"({ "name": "cut", "duration": 2,
    "transforms": { "Arm": { "position": [[0, 0, 0, 0], [2, 0, 0, 4]] } },
    "activations": [ { "target": "/Prop", "active": [[0.5, 1.0]] } ],
    "cues": [ { "time": 1.5, "target": "", "signal": "OnStep", "int": 7 },
              { "time": 0, "target": "", "signal": "Say", "string": "start" },
              { "time": 1, "target": "Arm/Hand", "animation": "wave" },
              { "time": 1, "target": "/Walker", "animator": "walk", "fade": 0.5 } ] })";

// Holds all targets of the cutscene. Their names and places in the scene must match its paths: Arm
// and Hand are under the rig that carries the director, Prop and Walker are objects beside it.
class DirectorTest : public ::testing::Test {
protected:
    engine::Engine engine{1};
    animtest::Rig rig{engine};
    engine::GameObject& prop = engine.scenes().activeScene().createObject("Prop");
    engine::GameObject& walker = engine.scenes().activeScene().createObject("Walker");
    engine::Animator& walkerAnimator = walker.addComponent<engine::Animator>();
    engine::Animation& handAnimation = rig.hand.gameObject().addComponent<engine::Animation>();
    engine::PlayableDirector& director = rig.root.addComponent<engine::PlayableDirector>();
    int stops = 0;

    DirectorTest() {
        auto c = std::make_shared<engine::AnimatorController>();
        // These clips move no bones, as the tests only ask which state is current.
        c->states.push_back({"idle", clip(R"({ "length": 1, "loop": true })"), 1.0f});
        c->states.push_back({"walk", clip(R"({ "length": 1, "loop": true })"), 1.0f});
        walkerAnimator.setController(c);
        // Without this the clip could start by itself, and finding it playing would not prove that
        // the cue arrived.
        handAnimation.playAutomatically = false;
        handAnimation.addClip(clip(R"({ "name": "wave", "length": 0.5 })"));
        director.setAsset(engine::parseTimeline(kCutscene, "cut.json"));
        // The callback writes to this fixture, which also owns the engine the director lives in.
        // The count shows that the end is reported once, and not at all while looping.
        director.stopped = [this] { ++stops; };
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(0.25);
    }
};

TEST_F(DirectorTest, TracksMoveShowAndCueTheirTargetsAtTheirTimes) {
    ASSERT_TRUE(director.asset());
    director.play();
    frames(1);
    // The arm goes from 0 to 4 in 2 s, so at 0.25 s z is 0.5.
    expectVec(rig.arm.localPosition(), {0, 0, 0.5f});
    EXPECT_FALSE(prop.activeSelf()) << "outside its range while the timeline plays";
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"say start"}));
    frames(2); // 0.75 s
    EXPECT_TRUE(prop.activeSelf());
    frames(1); // 1.0 s: the range has ended; both cues at 1 s have gone
    // The end of a range is exclusive: at exactly 1.0 s the prop is already hidden.
    EXPECT_FALSE(prop.activeSelf());
    EXPECT_TRUE(handAnimation.isPlaying("wave"));
    EXPECT_EQ(walkerAnimator.currentStateInfo().name, "walk");
    // The time reaches 2.0 s. The arm keeps its last key, 4, although the director's time goes
    // back to 0.
    frames(4);
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"say start", "step 7"}));
    expectVec(rig.arm.localPosition(), {0, 0, 4});
    EXPECT_FALSE(director.isPlaying()) << "a timeline without wrap stops at its end";
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director.time(), 0.0f);
}

TEST_F(DirectorTest, LoopingSendsCuesEveryRunAndPauseHoldsTime) {
    director.wrapMode = engine::DirectorWrapMode::Loop;
    director.play();
    frames(11); // 2.75 s: the second run has begun
    // The second run sends the start cue again at 2.0 s, while its own cue at 1.5 s is still
    // ahead. The time is 2.75 - 2 = 0.75.
    EXPECT_EQ(rig.log.calls, (std::vector<std::string>{"say start", "step 7", "say start"}));
    EXPECT_FLOAT_EQ(director.time(), 0.75f);
    director.pause();
    frames(4);
    EXPECT_FLOAT_EQ(director.time(), 0.75f);
    director.setTime(1.5f); // a jump: the cue at 1.5 s itself is skipped
    director.play();
    frames(1);
    // The frame goes from 1.5 to 1.75 s without a new call, and z is 2 * 1.75 = 3.5.
    EXPECT_EQ(rig.log.calls.size(), 3u);
    expectVec(rig.arm.localPosition(), {0, 0, 3.5f});
    // The time is 2.0 s, which counts as 0 of the next run, so the arm is at its first key and not
    // at 4.
    frames(1); // lands on the end: wraps to the start and sends the start cue
    EXPECT_EQ(rig.log.calls.back(), "say start");
    expectVec(rig.arm.localPosition(), {0, 0, 0});
    EXPECT_EQ(stops, 0);
}

TEST(Timeline, BadFilesAreRefusedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each text breaks one rule; the fragment beside it must appear in the log and in most cases
    // gives the place of the fault.
    const Case cases[] = {
        {R"({ "name": "x" })", "t.json: (top): 'duration' is missing"},
        {R"({ "duration": 1, "activations": [ { "target": "A", "active": [[2, 1]] } ] })",
         "activations[0].active[0]: the range ends before it starts"},
        {R"({ "duration": 1, "cues": [ { "time": 0.5, "target": "A" } ] })",
         "cues[0]: expected 'animator', 'animation' or 'signal'"},
        {R"({ "duration": 1, "cues": [ { "time": 3, "signal": "Go" } ] })",
         "cues[0]: time 3 is outside the timeline"},
        {R"({ "duration": 1, "transforms": { "A": { "position": [[0, 1]] } } })",
         "transforms.A.position[0]"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log(true);
        EXPECT_FALSE(engine::parseTimeline(c.json, "t.json")) << c.json;
        EXPECT_TRUE(log.contains(c.message)) << c.json << "\n  wanted: " << c.message;
    }
}

// Adds two shapes and sets their weights by name, by index and by a method call. Weights are kept
// between 0 and 100, so 140 becomes 100 and -5 becomes 0. Adding a known name returns the index it
// already has.
TEST(BlendShapes, WeightsAreNamedPercentagesAndBadShapesAreSkipped) {
    engine::Engine engine(1);
    auto& face = engine.scenes().activeScene().createObject("Face");
    auto& shapes = face.addComponent<engine::BlendShapes>();
    EXPECT_EQ(shapes.addShape("eyelid"), 0);
    EXPECT_EQ(shapes.addShape("mouth"), 1);
    EXPECT_EQ(shapes.addShape("eyelid"), 0);
    shapes.setWeight("eyelid", 100.0f);
    shapes.setWeight(1, 140.0f);
    EXPECT_EQ(shapes.weight("eyelid"), 100.0f);
    EXPECT_EQ(shapes.weight(1), 100.0f);
    shapes.setWeight(1, -5.0f);
    EXPECT_EQ(shapes.weight("mouth"), 0.0f);

    engine::LogCapture log(true);
    // Valid indices are 0 and 1, so 2 is just past the end. Both bad calls log a message and leave
    // the weights as they were.
    shapes.setWeight(2, 50.0f);
    shapes.setWeight("brow", 50.0f);
    EXPECT_TRUE(log.contains("'Face' has no blend shape 2 (it has 2)"));
    EXPECT_TRUE(log.contains("'Face' has no blend shape named 'brow'"));
    EXPECT_EQ(shapes.weights(), (std::vector<float>{100.0f, 0.0f}));

    // Called by name, as an animation event or the console would.
    const engine::FieldValue args[] = {{1}, {30.0f}};
    EXPECT_TRUE(shapes.callMethod("SetBlendShapeWeight", args));
    EXPECT_EQ(shapes.weight(1), 30.0f);
}

} // namespace
