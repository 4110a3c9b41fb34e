// Easing shapes and keyframed curves.
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Ease;

// Pairs each easing shape with its expected value at half time, for a table that one test walks
// through ease(). The other tests check points off the middle, clamping, and AnimationCurve
// between, at and beyond its keys. Expected values come from the formulas, so a changed shape
// shows up as a number that no longer fits.
struct EaseCase {
    Ease shape;
    float atHalf;
};

// Values at t = 0.5 worked out by hand from each shape's formula.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
    {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
    {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
    {Ease::InOutCirc, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
    {Ease::InOutElastic, 0.5f}, {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    {Ease::InOutBounce, 0.5f},
};

TEST(Easing, EveryShapeStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    // The null pointer only carries the type Ease to enumInfo. Adding a shape to the enum without
    // a row in the table fails here.
    ASSERT_EQ(std::size(kEaseCases), enumInfo(static_cast<Ease*>(nullptr)).values.size())
        << "a shape is missing from the table";
    for (const EaseCase& c : kEaseCases) {
        const std::string name =
            *enumInfo(static_cast<Ease*>(nullptr)).nameOf(static_cast<std::int32_t>(c.shape));
        EXPECT_NEAR(engine::ease(c.shape, 0.0f), 0.0f, 1e-6f) << name;
        EXPECT_NEAR(engine::ease(c.shape, 1.0f), 1.0f, 1e-6f) << name;
        // The tolerance is wider than for the ends because the table holds rounded decimals.
        EXPECT_NEAR(engine::ease(c.shape, 0.5f), c.atHalf, 1e-5f) << name;
    }
}

TEST(Easing, InOutRunsTheInShapeOnTheFirstHalfAndProgressIsClamped) {
    // The first half is the In shape at double speed and half height: at 0.25, 0.5^2 / 2 = 0.125.
    // The second half mirrors it: at 0.75, 1 - 0.125 = 0.875.
    EXPECT_NEAR(engine::ease(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(engine::ease(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
    EXPECT_NEAR(engine::ease(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6f);
    // Without clamping, 1 - (1 - t)^2 would give -3 at t = -1 and 0 at t = 2.
    EXPECT_EQ(engine::ease(Ease::OutQuad, -1.0f), 0.0f);
    EXPECT_EQ(engine::ease(Ease::OutQuad, 2.0f), 1.0f);
}

TEST(AnimationCurve, HermiteSegmentsFollowTheirTangentsAndEndsHold) {
    const auto line = engine::AnimationCurve::linear(0, 0, 2, 4);
    EXPECT_NEAR(line.evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(line.evaluate(1.5f), 3.0f, 1e-6f);
    // Outside the keys the curve keeps its end values, 0 and 4, and does not continue the slope of
    // 2.
    EXPECT_EQ(line.evaluate(-3.0f), 0.0f);
    EXPECT_EQ(line.evaluate(9.0f), 4.0f);

    // Flat ends: the smoothstep shape 3s^2 - 2s^3.
    const auto smooth = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    EXPECT_NEAR(smooth.evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(smooth.evaluate(0.5f), 0.5f, 1e-6f);

    // A bump: leaves 0 rising with slope 2 and comes back falling with slope -2.
    const engine::AnimationCurve bump({{1, 0, -2, 0}, {0, 0, 0, 2}}); // given out of order
    EXPECT_EQ(bump.keys().front().time, 0.0f);
    // With both values 0 and slopes 2 and -2 the segment is 2s(1 - s): 0.5 at s = 0.5 and 0.375 at
    // s = 0.25.
    EXPECT_NEAR(bump.evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(bump.evaluate(0.25f), 0.375f, 1e-6f);

    // A curve without keys evaluates to 0.
    EXPECT_EQ(engine::AnimationCurve().evaluate(0.3f), 0.0f);
}

} // namespace
