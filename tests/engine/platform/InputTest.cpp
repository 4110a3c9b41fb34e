// Input state: finger phases across frames, the mouse as finger -1, key edges, the movement
// axes from keys and stick, dead zones, and the frame limiter's waits.
#include "engine/core/Input.h"
#include "engine/platform/AppServices.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace engine;

namespace {

const Touch* finger(const Input& in, int id) {
    for (const Touch& t : in.touches())
        if (t.fingerId == id) return &t;
    return nullptr;
}

TEST(Input, FingersGoThroughTheirPhasesFrameByFrame) {
    Input in;
    in.beginFrame();
    in.fingerDown(3, {100, 100});
    in.fingerDown(4, {900, 100});
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(finger(in, 3)->phase, TouchPhase::Began);

    in.beginFrame();
    EXPECT_EQ(finger(in, 3)->phase, TouchPhase::Stationary);
    in.fingerMove(3, {110, 95});
    in.fingerMove(3, {130, 90}); // several moves in one frame add up
    EXPECT_EQ(finger(in, 3)->phase, TouchPhase::Moved);
    EXPECT_EQ(finger(in, 3)->deltaPosition, glm::vec2(30, -10));
    EXPECT_EQ(finger(in, 4)->phase, TouchPhase::Stationary);

    in.beginFrame();
    in.fingerUp(4, {905, 100});
    EXPECT_EQ(finger(in, 4)->phase, TouchPhase::Ended);
    EXPECT_EQ(finger(in, 4)->deltaPosition, glm::vec2(5, 0));
    in.beginFrame(); // an ended finger is reported for one frame only
    EXPECT_EQ(finger(in, 4), nullptr);
    EXPECT_EQ(in.touchCount(), 1);

    // A click within one frame: the finger is seen going down, and goes up the next frame.
    in.fingerDown(5, {400, 300});
    in.fingerUp(5, {402, 300});
    EXPECT_EQ(finger(in, 5)->phase, TouchPhase::Began);
    in.beginFrame();
    ASSERT_NE(finger(in, 5), nullptr);
    EXPECT_EQ(finger(in, 5)->phase, TouchPhase::Ended);
    EXPECT_EQ(finger(in, 5)->position, glm::vec2(402, 300));
    in.beginFrame();
    EXPECT_EQ(finger(in, 5), nullptr);

    // Losing focus cancels what is held; moves of unknown fingers are ignored.
    in.releaseAll();
    EXPECT_EQ(finger(in, 3)->phase, TouchPhase::Canceled);
    in.fingerMove(99, {1, 1});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, LeftMouseButtonIsAFingerOnlyWithTouchEmulation) {
    Input in;
    in.beginFrame();
    in.setMouseButton(MouseButton::Left, true, {50, 60});
    ASSERT_NE(finger(in, -1), nullptr);
    in.beginFrame();
    in.mouseMove({80, 60});
    EXPECT_EQ(finger(in, -1)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.mouseDelta(), glm::vec2(30, 0));
    in.setMouseButton(MouseButton::Left, false, {80, 60});
    EXPECT_EQ(finger(in, -1)->phase, TouchPhase::Ended);
    in.beginFrame();

    in.touchEmulation = false;
    in.setMouseButton(MouseButton::Left, true, {10, 10});
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_TRUE(in.getMouseButton(MouseButton::Left));
    // A captured pointer stays put but its motion still counts.
    in.beginFrame();
    in.mouseMove({10, 10}, {-4, 7});
    EXPECT_EQ(in.mouseDelta(), glm::vec2(-4, 7));
    EXPECT_EQ(in.mousePosition(), glm::vec2(10, 10));
    // The right button never makes a finger (it looks around in desktop mode).
    in.touchEmulation = true;
    in.setMouseButton(MouseButton::Right, true, {10, 10});
    EXPECT_EQ(in.touchCount(), 0);
}

// A press and release between two frames (a quick tap, or a slow frame) is seen as a press in
// that frame and a release in the next, for keys and gamepad buttons alike.
TEST(Input, APressReleasedWithinOneFrameCountsOnce) {
    Input in;
    in.beginFrame();
    in.setKey(Key::E, true);
    in.setKey(Key::E, false);
    in.setButton(GamepadButton::South, true);
    in.setButton(GamepadButton::South, false);
    EXPECT_TRUE(in.getKeyDown(Key::E));
    EXPECT_TRUE(in.getButtonDown(GamepadButton::South));
    in.beginFrame();
    EXPECT_FALSE(in.getKeyDown(Key::E));
    EXPECT_TRUE(in.getKeyUp(Key::E));
    EXPECT_FALSE(in.getButton(GamepadButton::South));
    in.beginFrame();
    EXPECT_FALSE(in.getKeyUp(Key::E));

    // Down, up and down again in one frame: a single press that stays held.
    in.setKey(Key::C, true);
    in.setKey(Key::C, false);
    in.setKey(Key::C, true);
    in.beginFrame();
    EXPECT_TRUE(in.getKey(Key::C));
    EXPECT_FALSE(in.getKeyDown(Key::C));
}

TEST(Input, KeysHaveEdgesAndDriveTheMovementAxes) {
    Input in;
    in.beginFrame();
    in.setKey(Key::W, true);
    EXPECT_TRUE(in.getKeyDown(Key::W));
    EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 1.0f);
    in.beginFrame();
    EXPECT_FALSE(in.getKeyDown(Key::W));
    EXPECT_TRUE(in.getKey(Key::W));
    in.setKey(Key::W, false);
    EXPECT_TRUE(in.getKeyUp(Key::W));

    struct Case {
        std::vector<Key> keys;
        glm::vec2 stick;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{Key::A}, {0, 0}, -1, 0},
        {{Key::Right}, {0, 0}, 1, 0},
        {{Key::A, Key::D}, {0, 0}, 0, 0},     // opposite keys cancel
        {{Key::S, Key::Down}, {0, 0}, 0, -1}, // both keys of a direction count once
        {{}, {0.1f, -0.15f}, 0, 0},           // inside the dead zone
        {{}, {0.6f, 0.0f}, 0.5f, 0},          // rescaled past the dead zone
        {{Key::D}, {-0.5f, 0.0f}, 1, 0},      // the harder push wins
        {{}, {3.0f, 4.0f}, 0.6f, 0.8f},       // clamped to length 1
    };
    for (const Case& c : cases) {
        Input one;
        one.beginFrame();
        for (Key k : c.keys)
            one.setKey(k, true);
        one.setLeftStick(c.stick);
        EXPECT_NEAR(one.getAxis("Horizontal"), c.horizontal, 1e-5f);
        EXPECT_NEAR(one.getAxis("Vertical"), c.vertical, 1e-5f);
    }
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f); // not an axis of the keys

    // A gamepad that goes away leaves nothing pressed.
    in.setGamepadConnected(true);
    in.setButton(GamepadButton::South, true);
    in.setRightStick({0, 1});
    EXPECT_TRUE(in.getButtonDown(GamepadButton::South));
    in.setGamepadConnected(false);
    EXPECT_FALSE(in.getButton(GamepadButton::South));
    EXPECT_EQ(in.rightStick(), glm::vec2(0));
}

TEST(AppServices, FrameLimiterWaitsOutTheFrameBudgetOnly) {
    FrameLimiter limiter;
    EXPECT_EQ(limiter.waitAfter(0.001), 0.0); // no target
    limiter.targetFrameRate = 60;
    EXPECT_NEAR(limiter.waitAfter(0.004), 1.0 / 60.0 - 0.004, 1e-12);
    EXPECT_EQ(limiter.waitAfter(0.05), 0.0); // late: no wait, no catching up
}

TEST(AppServices, RefusesLinksThatAreNotWebOrMailAndKeepsTheDataFolder) {
    LogCapture log(true);
    EXPECT_FALSE(AppServices::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(AppServices::openUrl("javascript:alert(1)"));
    EXPECT_TRUE(log.contains("not a web or mail link"));

    const auto dir = std::filesystem::temp_directory_path() / "vorhask_data_test";
    std::filesystem::remove_all(dir);
    setenv("VORHASK_DATA_DIR", dir.c_str(), 1);
    const std::string path = AppServices::persistentDataPath();
    unsetenv("VORHASK_DATA_DIR");
    EXPECT_EQ(path, dir.string() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    std::filesystem::remove_all(dir);

    AppServices::setScreenSize(800, 600);
    EXPECT_EQ(AppServices::safeArea(), glm::vec4(0, 0, 800, 600));
    EXPECT_EQ(AppServices::screenSize(), glm::vec2(800, 600));
    EXPECT_EQ(AppServices::version(), VORHASK_VERSION);
}

} // namespace
