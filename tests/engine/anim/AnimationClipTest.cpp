// Clip files: sampling between keys, and the loader's answer to bad input.
#include "AnimFixtures.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace {

using animtest::clip;
using animtest::expectVec;

// Checks clips parsed from inline JSON, both the values they give and the messages logged when
// they are refused. The first test samples single tracks and maps running time to clip time,
// without an engine or a rig. The second feeds the parser broken texts one by one and looks for
// the place named in the log.
TEST(AnimationClip, SamplesBetweenKeysAndHoldsOutsideThem) {
    auto c = clip(R"({ "name": "swing", "length": 2, "loop": true,
        "bones": { "Arm": { "position": [[0, 0, 0, 0], [1, 2, 0, 0]],
                            "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]] },
                   "Arm/Hand": { "scale": [[0.5, 1, 1, 1], [1.5, 3, 3, 3]] } } })");
    ASSERT_TRUE(c);
    // Time 0.5 is halfway between the keys at 0 and 1, so x is 1 of 2 and the turn 45 of 90
    // degrees. A channel without keys stays unset.
    const engine::BonePose mid = engine::AnimationClip::sample(*c->track("Arm"), 0.5f);
    expectVec(*mid.position, {1, 0, 0});
    EXPECT_FALSE(mid.scale);
    expectVec(engine::quatToEuler(*mid.rotation), {0, 45, 0}, 1e-3f);

    const engine::BoneTrack& hand = *c->track("Arm/Hand");
    EXPECT_FALSE(engine::AnimationClip::sample(hand, 1.0f).position);
    // The scale keys lie at 0.5 and 1.5: time 0 holds the first key, 1.0 is halfway from 1 to 3,
    // and 1.9 holds the last.
    expectVec(*engine::AnimationClip::sample(hand, 0.0f).scale, {1, 1, 1});
    expectVec(*engine::AnimationClip::sample(hand, 1.0f).scale, {2, 2, 2});
    expectVec(*engine::AnimationClip::sample(hand, 1.9f).scale, {3, 3, 3});

    // The looping clip lasts 2 s, so 4.5 s wraps to 0.5; the one below does not loop and stays at
    // its length, 1.
    EXPECT_FLOAT_EQ(c->clipTime(4.5f), 0.5f);
    auto once = clip(R"({ "length": 1, "bones": { "": { "position": [[0, 0, 0, 0]] } } })");
    EXPECT_FLOAT_EQ(once->clipTime(4.5f), 1.0f);
    EXPECT_EQ(once->name, "test") << "a clip without a name is named after its file";
}

TEST(AnimationClip, BadFilesAreRefusedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a fragment to be found in the log, with the path to the bad value and its
    // index counted from 0.
    const Case cases[] = {
        {R"({ "length": 1, )", "test.json: (text)"},
        {R"([1, 2])", "expected an object"},
        {R"({ "bones": {} })", "length: a clip must last more than 0 s"},
        {R"({ "length": 1, "bones": { "Arm": { "position": [[0, 1, 2]] } } })",
         "bones.Arm.position[0]: expected [time, x, y, z]"},
        {R"({ "length": 1, "bones": { "Arm": { "rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]] } } })",
         "bones.Arm.rotation[1]: key times must increase"},
        {R"({ "length": 1, "bones": { "Arm": { "spin": [[0, 0, 0, 0]] } } })",
         "bones.Arm.spin: unknown channel"},
        {R"({ "length": 1, "events": [ { "time": 2, "function": "Hit" } ] })",
         "events[0]: time 2 is outside the clip"},
        {R"({ "length": 1, "events": [ { "time": 0.5 } ] })", "events[0]: 'function' is missing"},
        {R"({ "length": 1, "events": [ { "time": 0.5, "function": "OnStep", "int": 1.5 } ] })",
         "events[0].int: expected a whole number"},
        {R"({ "length": "long" })", "(top).length: expected a number"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy this check.
        engine::LogCapture log(true);
        EXPECT_FALSE(engine::parseAnimationClip(c.json, "test.json")) << c.json;
        EXPECT_TRUE(log.contains(c.message))
            << c.json << "\n  wanted: " << c.message
            << "\n  got: " << (log.lines().empty() ? "" : log.lines()[0].text);
    }
    engine::LogCapture log(true);
    EXPECT_FALSE(engine::loadAnimationClip("/nowhere/missing.json"));
    EXPECT_TRUE(log.contains("/nowhere/missing.json: cannot read the file"));
}

} // namespace
