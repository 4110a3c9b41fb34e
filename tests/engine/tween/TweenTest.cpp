// Tweens on a running engine: values, timing, loops, kill, unscaled time and routines.
#include "engine/tween/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::Ease;
namespace tween = engine::tween;

constexpr double kFrame = 0.125; // exact in binary, so durations end on a frame

class TweenTest : public ::testing::Test {
protected:
    engine::Engine engine{1};
    engine::GameObject& box = engine.scenes().activeScene().createObject("Box");
    engine::Transform& t = box.transform();

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(kFrame);
    }
};

void expectVec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The angle in degrees between two rotations.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

TEST_F(TweenTest, MoveFollowsItsEasingEndsOnTargetAndCompletesOnce) {
    t.setPosition({0, 0, 0});
    int completions = 0;
    tween::move(t, {4, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
    frames(4);
    expectVec(t.position(), {2, 0, 0});
    frames(4);
    expectVec(t.position(), {4, 0, 0});
    EXPECT_EQ(completions, 1);
    frames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween::isTweening(t));

    // The default easing is not linear: an out-quad is three quarters of the way at half time.
    t.setPosition({0, 0, 0});
    tween::move(t, {4, 0, 0}, 1.0f);
    frames(4);
    expectVec(t.position(), {3, 0, 0});
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    t.setPosition({0, 0, 0});
    tween::localMoveY(t, 10.0f, 0.5f).setEase(Ease::Linear).setDelay(0.5f);
    frames(2);
    EXPECT_EQ(t.position().y, 0.0f);
    t.setPosition({1, 2, 3}); // moved by someone else before the tween starts
    frames(3);                // begins at 0.5 s reading y = 2, and is a quarter done at 0.625 s
    expectVec(t.position(), {1, 2 + 8 * 0.25f, 3});
    frames(3);
    expectVec(t.position(), {1, 10, 3});
}

TEST_F(TweenTest, JumpPeaksAtItsHeightOncePerHopAndLandsOnTarget) {
    t.setPosition({0, 1, 0});
    tween::jump(t, {4, 1, 0}, 2.0f, 2, 1.0f).setEase(Ease::Linear);
    float highest = 1.0f;
    std::vector<float> heights;
    for (int i = 0; i < 64; ++i) {
        engine.runFrame(1.0 / 64.0);
        highest = std::max(highest, t.position().y);
        heights.push_back(t.position().y);
    }
    EXPECT_NEAR(highest, 3.0f, 1e-3f);
    EXPECT_NEAR(heights[31], 1.0f, 1e-3f) << "between the two hops it touches down";
    EXPECT_NEAR(heights[15], 3.0f, 1e-3f);
    EXPECT_NEAR(heights[47], 3.0f, 1e-3f);
    expectVec(t.position(), {4, 1, 0});
}

TEST_F(TweenTest, KillStopsUpdatesAndCallbacksUnlessAskedToComplete) {
    int completions = 0;
    t.setPosition({0, 0, 0});
    tween::move(t, {8, 0, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
    frames(2);
    EXPECT_EQ(tween::kill(t), 1);
    const glm::vec3 stopped = t.position();
    frames(10);
    expectVec(t.position(), stopped);
    EXPECT_EQ(completions, 0);

    // Killing with completion jumps to the end and reports it, once; killing the object also
    // kills the tweens of its transform.
    tween::move(t, {8, 0, 0}, 1.0f).onComplete([&] { ++completions; });
    frames(1);
    EXPECT_EQ(tween::kill(box, true), 1);
    expectVec(t.position(), {8, 0, 0});
    EXPECT_EQ(completions, 1);
    frames(10);
    EXPECT_EQ(completions, 1);

    // A handle kill; and a tween whose target is destroyed ends without a word.
    engine::Tween handle = tween::moveX(t, 0.0f, 1.0f).onComplete([&] { ++completions; });
    EXPECT_TRUE(handle.isActive());
    handle.kill();
    EXPECT_FALSE(handle.isActive());
    auto& other = engine.scenes().activeScene().createObject("Other");
    tween::scale(other.transform(), 3.0f, 1.0f).onComplete([&] { ++completions; });
    frames(1);
    engine::destroy(&other);
    frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::TweenSystem::get().activeCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    engine.time().setTimeScale(0.0f);
    auto& other = engine.scenes().activeScene().createObject("Other");
    bool unscaledDone = false;
    tween::moveX(t, 1.0f, 0.5f).setUnscaled();
    tween::moveX(other.transform(), 1.0f, 0.5f);
    tween::delayedCall(0.25f, [&] { unscaledDone = true; }).setUnscaled();
    frames(4);
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_EQ(other.transform().position().x, 0.0f);
    EXPECT_TRUE(unscaledDone);
}

TEST_F(TweenTest, RotateModesShortestBeyond360AndAdditive) {
    // An additive turn of 1800 degrees spins five times and ends where it started.
    t.setEulerAngles({0, 30, 0});
    const glm::quat start = t.rotation();
    tween::rotate(t, {0, 1800, 0}, 1.0f, engine::RotateMode::Additive).setEase(Ease::Linear);
    frames(1); // 225 degrees on
    EXPECT_NEAR(t.eulerAngles().y, 255.0f, 1e-2f);
    frames(1); // 450 on: a quarter turn past the start
    EXPECT_NEAR(angleBetween(t.rotation(), start), 90.0f, 1e-2f);
    frames(6);
    EXPECT_NEAR(angleBetween(t.rotation(), start), 0.0f, 1e-2f);
    EXPECT_FALSE(tween::isTweening(t));

    // The shortest way to 1800 (= 0) turns 30 degrees backwards.
    tween::rotate(t, {0, 1800, 0}, 1.0f).setEase(Ease::Linear);
    frames(4);
    EXPECT_NEAR(t.eulerAngles().y, 15.0f, 1e-2f);
    frames(4);
    EXPECT_NEAR(angleBetween(t.rotation(), engine::eulerToQuat({0, 0, 0})), 0.0f, 1e-2f);

    // Beyond 360 counts every degree from the current angles to the given ones.
    t.setLocalEulerAngles({0, 0, 0});
    tween::localRotate(t, {0, 720, 0}, 1.0f, engine::RotateMode::Beyond360).setEase(Ease::Linear);
    frames(1);
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(TweenTest, LookAtWithAVerticalAxisConstraintOnlyTurnsAboutY) {
    t.setPosition({0, 0, 0});
    tween::lookAt(t, {5, 7, 5}, 0.5f, engine::AxisConstraint::Y);
    frames(4);
    const glm::vec3 f = t.forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    expectVec(f, glm::normalize(glm::vec3(1, 0, 1)));

    tween::lookAt(t, {0, 5, 0}, 0.5f, engine::AxisConstraint::None);
    frames(4);
    expectVec(t.forward(), {0, 1, 0});
}

TEST_F(TweenTest, YoyoLoopsComeBackAndCurvesShapeTheProgress) {
    t.setLocalScale({1, 1, 1});
    int completions = 0;
    tween::scale(t, 3.0f, 0.5f)
        .setEase(Ease::Linear)
        .setLoops(2, engine::LoopType::Yoyo)
        .onComplete([&] { ++completions; });
    frames(2);
    EXPECT_NEAR(t.localScale().x, 2.0f, 1e-4f);
    frames(3); // a quarter into the second run, which goes backwards
    EXPECT_NEAR(t.localScale().x, 2.5f, 1e-4f);
    EXPECT_EQ(completions, 0);
    frames(3);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(completions, 1);

    // A custom float with a curve that goes up and comes back: it ends on its start value.
    float value = 0.0f;
    tween::floatTo(
        nullptr, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
        .setEase(engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
    frames(4);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    frames(4);
    EXPECT_NEAR(value, 0.0f, 1e-4f);
}

TEST_F(TweenTest, ACompletionMayStartTheNextTweenAndKillOthers) {
    t.setPosition({0, 0, 0});
    auto& other = engine.scenes().activeScene().createObject("Other");
    tween::moveX(other.transform(), 5.0f, 2.0f);
    std::vector<std::string> order;
    tween::moveX(t, 1.0f, 0.25f).setEase(Ease::Linear).onComplete([&] {
        order.push_back("first");
        tween::kill(other);
        // Many new tweens, made while the system walks its list.
        for (int i = 0; i < 64; ++i)
            tween::delayedCall(0.0f, [] {});
        tween::moveY(t, 2.0f, 0.25f).setEase(Ease::Linear).onComplete([&] {
            order.push_back("second");
        });
    });
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    const float otherX = other.transform().position().x;
    frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    expectVec(t.position(), {1, 2, 0});
    EXPECT_EQ(other.transform().position().x, otherX);
}

class Waiter : public engine::Behaviour {
    ENGINE_COMPONENT(Waiter, engine::Behaviour)
public:
    std::vector<std::string> steps;
    engine::Routine run(engine::Transform& t) {
        steps.push_back("start");
        co_await tween::moveX(t, 1.0f, 0.5f);
        steps.push_back(fmt::format("moved {}", t.position().x));
        engine::Tween done = tween::moveX(t, 2.0f, 0.25f);
        done.kill();
        co_await done; // already over: goes straight on
        steps.push_back("killed");
    }
};

TEST_F(TweenTest, RoutinesAwaitTweensToTheirEnd) {
    Waiter& w = box.addComponent<Waiter>();
    w.startRoutine(w.run(t));
    frames(3);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"start"}));
    frames(1);
    EXPECT_EQ(w.steps, (std::vector<std::string>{"start", "moved 1", "killed"}));
}

TEST_F(TweenTest, ColourTweensBlendEveryChannelAndBadAxesAreRefused) {
    engine::Color c{1, 0, 0, 1};
    tween::colorTo(
        &box, [&] { return c; }, [&](engine::Color v) { c = v; }, {0, 1, 0, 0}, 1.0f)
        .setEase(Ease::Linear);
    frames(2);
    EXPECT_NEAR(c.r, 0.75f, 1e-5f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.75f, 1e-5f);

    engine::LogCapture log(true);
    EXPECT_FALSE(tween::moveAxis(t, 3, 1.0f, 1.0f).isActive());
    EXPECT_TRUE(log.contains("axis"));
}

} // namespace
