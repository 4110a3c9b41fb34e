// DesktopControls: the keyboard, mouse and gamepad beside the touch controls. The platform only
// reports input; this decides what it means in the game scene:
// - "Horizontal"/"Vertical" (WASD, arrows, the left stick) push the on-screen joystick's knob
//   while no finger holds it, so walking goes through the same path as touch;
// - with the pointer captured (F1 or Tab toggles it) the mouse turns the view; the right stick
//   too; dragging with the left button looks around through the look area like a finger;
// - the pointer is let go while a window (pause, extra night, game over) is open, so that it
//   can be clicked, and taken back when the window closes;
// - Escape and the gamepad's Start open or close the pause window through its buttons;
// - e, r, c, t and space, and the gamepad's face buttons and right shoulder, press the hand,
//   drop, crouch, hide and shoot buttons when those are on screen;
// - while the last input came from the keyboard, mouse or gamepad, the joystick and the
//   buttons' icons are hidden and the buttons show their key (or gamepad button) and action; a
//   finger on the screen brings the touch look back.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Widgets.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class Input;
}

namespace game {

// What one on-screen button shows while the desktop controls are in use.
struct KeyPrompt {
    engine::Ref<engine::Text> text; // the button's prompt label, shown only on the desktop
    std::string key;    // the keyboard key's name ("E"), or the default key of an action the player
                        // can rebind, whose bound key is shown instead; empty: clicked only
    std::string pad;    // the gamepad button's name ("A"); empty: none
    std::string action; // the language key of the action's word

    using Self = KeyPrompt;
    static void describe(engine::Describe<KeyPrompt>& d) {
        d.doc("the key and action one button shows on the desktop");
        d.field(ENGINE_MEMBER(text)).doc("the button's prompt label");
        d.field(ENGINE_MEMBER(key)).doc("the keyboard key's name; empty when only clicked");
        d.field(ENGINE_MEMBER(pad)).doc("the gamepad button's name; empty when none");
        d.field(ENGINE_MEMBER(action)).doc("the language key of the action's word");
    }
};

class DesktopControls : public engine::Behaviour {
    ENGINE_COMPONENT(DesktopControls, engine::Behaviour)
public:
    ENGINE_NESTED_ENUM(Source, Touch, Keyboard, Gamepad)

    float knobTravel = 40.0f;     // canvas units the knob moves at a full axis (full speed)
    float mouseLookScale = 1.0f;  // look drag units per pixel of captured mouse motion
    float stickLookScale = 12.0f; // look drag units per 1/60 s at a full right stick
    engine::Ref<engine::Button> pauseButton;                 // the pause button of the display
    engine::Ref<engine::Button> resumeButton;                // the pause window's resume control
    engine::Ref<engine::Button> handButton;                  // e, gamepad south
    engine::Ref<engine::Button> crouchButton;                // c, gamepad east
    engine::Ref<engine::Button> dropButton;                  // r, gamepad west
    engine::Ref<engine::Button> hideButton;                  // t, gamepad north
    engine::Ref<engine::Button> shootButton;                 // space, gamepad right shoulder
    engine::Ref<engine::Button> pictureButton;               // f, gamepad left shoulder
    std::vector<engine::Ref<engine::GameObject>> windows;    // the pointer is free while one shows
    std::vector<engine::Ref<engine::CanvasGroup>> touchOnly; // hidden on the desktop
    std::vector<KeyPrompt> prompts;                          // shown on the desktop
    Source lastInput = Source::Touch; // where the last input came from; decides the prompts

    // Clicks a button as a tap would, when it is on screen and interactable. False otherwise.
    static bool click(engine::Button* button);

    static void describe(engine::Describe<DesktopControls>& d);

protected:
    void start() override;
    void update() override;

private:
    void noteInputSource(const engine::Input& in);
    void showPrompts();
    bool windowOpen() const;

    bool drivingKnob_ = false;
    bool promptsShown_ = false;    // the prompts have been set out once
    Source shown_ = Source::Touch; // what they were set out for
    int keysShown_ = -1;           // the key bindings' version they show
};

} // namespace game
