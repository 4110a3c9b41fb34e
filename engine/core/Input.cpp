// Input: finger bookkeeping, axes and dead zones.
#include "engine/core/Input.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

namespace {
// The most recently constructed Input; the destructor clears it only if no newer one has replaced
// it.
Input* currentInput = nullptr;

// A release in the frame of the press waits for the next frame; a press cancels a waiting one.
template <std::size_t N>
void press(std::array<bool, N>& state, const std::array<bool, N>& previous,
           std::array<bool, N>& upLater, std::size_t i, bool down) {
    if (down) {
        state[i] = true;
        upLater[i] = false;
    } else if (state[i] && !previous[i]) {
        // Down then up within one frame leaves state true, so getKeyDown still sees the press. The
        // next beginFrame copies that true into the previous state and then clears it, which makes
        // getKeyUp true for that frame.
        upLater[i] = true;
    } else {
        state[i] = false;
    }
}

template <std::size_t N>
void releaseLater(std::array<bool, N>& state, std::array<bool, N>& upLater) {
    for (std::size_t i = 0; i < N; ++i)
        if (upLater[i]) state[i] = false;
    upLater.fill(false);
}
} // namespace

Input::Input() {
    currentInput = this;
}

Input::~Input() {
    if (currentInput == this) currentInput = nullptr;
}

Input* Input::current() {
    return currentInput;
}

void Input::beginFrame() {
    // Ended fingers are dropped before the waiting releases are replayed, so a finger ended by a
    // replay stays visible for the whole new frame.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        // Leaving Began here is what lets the replayed fingerUp below end the finger instead of
        // postponing it again.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    const std::vector<PendingUp> ups = std::move(pendingUps_);
    pendingUps_.clear();
    for (const PendingUp& up : ups)
        fingerUp(up.id, up.position, up.canceled);
    // The copy must come before releaseLater: the other way round, a postponed release would be
    // missing from both states and getKeyUp would never report it.
    previousKeys_ = keys_;
    previousButtons_ = buttons_;
    releaseLater(keys_, keyUpLater_);
    releaseLater(buttons_, buttonUpLater_);
    mouseDelta_ = glm::vec2(0.0f);
}

void Input::setKey(Key k, bool down) {
    press(keys_, previousKeys_, keyUpLater_, idx(k), down);
}

void Input::setButton(GamepadButton b, bool down) {
    press(buttons_, previousButtons_, buttonUpLater_, idx(b), down);
}

Touch* Input::find(int id) {
    // Finished touches are skipped, so an id that ends and goes down again in the same frame gets
    // a new entry beside the old one.
    for (Touch& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return &t;
    return nullptr;
}

void Input::fingerDown(int id, glm::vec2 position) {
    if (Touch* t = find(id)) { // a lost "up": treat as a move
        fingerMove(id, position);
        (void)t;
        return;
    }
    touches_.push_back({id, position, glm::vec2(0.0f), TouchPhase::Began});
}

void Input::fingerMove(int id, glm::vec2 position) {
    Touch* t = find(id);
    if (!t) return;
    // Deltas add up over the frame: moves from x 10 to 13 and then to 18 give 8, not 5.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A finger that moves in its first frame stays Began, so readers do not miss its start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::fingerUp(int id, glm::vec2 position, bool canceled) {
    Touch* t = find(id);
    if (!t) return;
    if (t->phase == TouchPhase::Began) {
        t->deltaPosition += position - t->position;
        t->position = position;
        pendingUps_.push_back({id, position, canceled});
        return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::setMouseButton(MouseButton b, bool down, glm::vec2 position) {
    // The move runs while mouse_ still holds the old button state: on a release it still drags
    // finger -1 to the final position, and on a press it moves no finger before fingerDown creates
    // one.
    mouseMove(position);
    mouse_[idx(b)] = down;
    if (b == MouseButton::Left && touchEmulation) {
        if (down)
            fingerDown(-1, position);
        else
            fingerUp(-1, position);
    }
}

void Input::mouseMove(glm::vec2 position) {
    // The delta is taken from the stored position before the other overload overwrites it.
    mouseMove(position, position - mousePosition_);
}

void Input::mouseMove(glm::vec2 position, glm::vec2 delta) {
    mouseDelta_ += delta;
    mousePosition_ = position;
    if (touchEmulation && mouse_[idx(MouseButton::Left)]) fingerMove(-1, position);
}

void Input::setGamepadConnected(bool connected) {
    gamepadConnected_ = connected;
    if (!connected) {
        // Clearing the sticks and buttons keeps the last values of a lost gamepad from acting as
        // held input.
        leftStick_ = rightStick_ = glm::vec2(0.0f);
        buttons_.fill(false);
        buttonUpLater_.fill(false);
    }
}

void Input::releaseAll() {
    // The previous states are left alone, so keys held since the last beginFrame still report
    // getKeyUp this frame. Waiting releases are dropped because everything is already up.
    keys_.fill(false);
    keyUpLater_.fill(false);
    buttonUpLater_.fill(false);
    mouse_.fill(false);
    buttons_.fill(false);
    // Fingers that already ended keep that phase; the others become Canceled and leave the list at
    // the next beginFrame.
    for (Touch& t : touches_)
        if (t.phase != TouchPhase::Ended) t.phase = TouchPhase::Canceled;
}

glm::vec2 Input::deadZone(glm::vec2 v) const {
    const float length = glm::length(v);
    if (length <= stickDeadZone) return glm::vec2(0.0f);
    // Rescales the range outside the dead zone to start from 0, avoiding a jump at its edge: with
    // a dead zone of 0.2, a length of 0.6 gives 0.5 and 1.0 gives 1. Longer diagonals are capped
    // at 1, and the direction is kept.
    const float scaled = std::min((length - stickDeadZone) / (1.0f - stickDeadZone), 1.0f);
    return v / length * scaled;
}

float Input::getAxis(std::string_view name) const {
    float keys = 0.0f, stick = 0.0f;
    if (name == "Horizontal") {
        // Opposite keys cancel to 0, while D and Right together still count as 1. With D held and
        // the stick at -0.4, the result is 1; a tie also goes to the keys.
        keys = (getKey(Key::D) || getKey(Key::Right) ? 1.0f : 0.0f) -
               (getKey(Key::A) || getKey(Key::Left) ? 1.0f : 0.0f);
        stick = leftStick().x;
    } else if (name == "Vertical") {
        keys = (getKey(Key::W) || getKey(Key::Up) ? 1.0f : 0.0f) -
               (getKey(Key::S) || getKey(Key::Down) ? 1.0f : 0.0f);
        stick = leftStick().y;
    } else {
        return 0.0f;
    }
    // Whichever pushes harder wins, so a resting stick never cancels a key.
    return std::abs(stick) > std::abs(keys) ? stick : keys;
}

} // namespace engine
