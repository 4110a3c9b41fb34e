// Input: what the player touches and presses this frame: fingers (id, position, phase), the
// mouse, keyboard keys, the axes "Horizontal" and "Vertical" (WASD, arrows and the gamepad's
// left stick) and the gamepad. It only reports; the game decides what inputs mean. The window
// feeds it from SDL events; tests and bots feed it the same way. Positions are pixels with the
// origin at the bottom left.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0; // -1 is the mouse when touch emulation is on
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Space,
    Escape,
    Enter,
    LeftShift,
    LeftControl,
    C,
    E,
    F,
    Q,
    R,
    Tab,
    F11,
    Backquote,
    T,
    F1,
    F3,
    F12,
    Count
};

enum class GamepadButton {
    South,
    East,
    West,
    North,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    LeftStickPress,
    RightStickPress,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class MouseButton { Left, Right, Middle, Count };

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    // The input of the running game, or null (headless runs without one).
    static Input* current();

    // ---- reading
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    bool getKey(Key k) const { return keys_[idx(k)]; }
    bool getKeyDown(Key k) const { return keys_[idx(k)] && !previousKeys_[idx(k)]; }
    bool getKeyUp(Key k) const { return !keys_[idx(k)] && previousKeys_[idx(k)]; }
    bool getMouseButton(MouseButton b) const { return mouse_[idx(b)]; }
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; } // pixels moved this frame
    // "Horizontal" or "Vertical": -1..1 from keys and the left stick; 0 for other names.
    float getAxis(std::string_view name) const;
    bool gamepadConnected() const { return gamepadConnected_; }
    glm::vec2 leftStick() const { return deadZone(leftStick_); }   // -1..1, y up
    glm::vec2 rightStick() const { return deadZone(rightStick_); } // the look stick
    bool getButton(GamepadButton b) const { return buttons_[idx(b)]; }
    bool getButtonDown(GamepadButton b) const {
        return buttons_[idx(b)] && !previousButtons_[idx(b)];
    }

    // The left mouse button acts as finger -1 (on by default on desktop).
    bool touchEmulation = true;
    // The window hides and holds the pointer; mouseDelta keeps reporting motion (looking
    // around with the mouse in desktop mode).
    bool mouseCaptured = false;
    float stickDeadZone = 0.2f; // sticks read 0 inside this radius

    // ---- feeding (one frame: beginFrame, then the events in order)
    void beginFrame(); // drops ended fingers, ages phases, keeps key states for edge tests
    // A finger that goes up in the frame it went down stays Began for that frame and is Ended
    // the next one.
    void fingerDown(int id, glm::vec2 position);
    void fingerMove(int id, glm::vec2 position);
    void fingerUp(int id, glm::vec2 position, bool canceled = false);
    // A key or button released in the frame it went down stays down for that frame and is up
    // the next one, so that every press counts once (a quick tap within one frame).
    void setKey(Key k, bool down);
    void setMouseButton(MouseButton b, bool down, glm::vec2 position);
    void mouseMove(glm::vec2 position);
    // A move with its own delta (a captured pointer stays put while it moves).
    void mouseMove(glm::vec2 position, glm::vec2 delta);
    void setGamepadConnected(bool connected);
    void setLeftStick(glm::vec2 v) { leftStick_ = v; }
    void setRightStick(glm::vec2 v) { rightStick_ = v; }
    void setButton(GamepadButton b, bool down);
    void releaseAll(); // the window lost focus

private:
    template <typename E>
    static std::size_t idx(E e) {
        return static_cast<std::size_t>(e);
    }
    glm::vec2 deadZone(glm::vec2 v) const;
    Touch* find(int id);

    std::vector<Touch> touches_;
    // Fingers lifted in the frame they went down: they end next frame, so that every press is
    // seen beginning before it ends (a quick click within one frame).
    struct PendingUp {
        int id;
        glm::vec2 position;
        bool canceled;
    };
    std::vector<PendingUp> pendingUps_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys_{}, previousKeys_{}, keyUpLater_{};
    std::array<bool, static_cast<std::size_t>(MouseButton::Count)> mouse_{};
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> buttons_{}, previousButtons_{},
        buttonUpLater_{};
    glm::vec2 mousePosition_{0.0f}, mouseDelta_{0.0f};
    glm::vec2 leftStick_{0.0f}, rightStick_{0.0f};
    bool gamepadConnected_ = false;
};

} // namespace engine
