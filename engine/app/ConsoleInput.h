// ConsoleInput: the console's `input` commands act as a person at the screen would: fingers
// pressed and dragged on the on-screen controls, taps on the canvas, keys. Headless runs have
// no platform input, so the first `input` command gives the run an Input and a UI event system
// of its own (the window's are used when they exist). What the game's controls are called is
// told by the game through ConsoleControls; the engine only knows objects, fields and pixels.
#pragma once

#include "engine/core/Engine.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {

class Input;
class EventSystem;

// Where the game's controls are, for `input move/look/lookat/press`. Empty entries make the
// commands that need them fail with a message saying so.
struct ConsoleControls {
    std::string
        joystick; // object (@id, /path or unique name) the held finger of `input move` drags from
    float joystickRange = 100.0f; // canvas units of knob travel at a deflection of 1
    // `input press <name>`: the object tapped for each button name.
    std::map<std::string, std::string, std::less<>> buttons;
    std::string lookYaw;     // field reference of the wanted yaw, degrees (unbounded)
    std::string lookPitch;   // field reference of the wanted pitch, degrees in [-90, 90]
    std::string lookEnabled; // bool field reference: looking is allowed (empty: always)
};

// The input the console feeds: owns what the run lacks and ages the frame's input at its end.
class ConsoleInput : public EngineSystem {
public:
    explicit ConsoleInput(Engine& engine);
    ~ConsoleInput() override;
    ConsoleInput(const ConsoleInput&) = delete;
    ConsoleInput& operator=(const ConsoleInput&) = delete;

    Input& input() { return *input_; }
    EventSystem& events() { return *events_; }
    // Pixels per reference-canvas unit of the first enabled root canvas (1 without one).
    float canvasScale() const;
    void endFrame() override;

    static constexpr int kMoveFinger = 900; // the finger held on the joystick
    static constexpr int kTapFinger = 901;  // taps and presses
    bool moveHeld = false;

private:
    Engine& engine_;
    std::unique_ptr<Input> ownInput_;
    std::unique_ptr<EventSystem> ownEvents_;
    Input* input_ = nullptr;
    EventSystem* events_ = nullptr;
};

} // namespace engine
