// DesktopControls: the keyboard, mouse and gamepad beside the touch controls. The platform only
// reports input; this decides what it means in the game scene:
// - "Horizontal"/"Vertical" (WASD, arrows, the left stick) push the on-screen joystick's knob
//   while no finger holds it, so walking goes through the same path as touch;
// - with the pointer captured (Tab toggles it) the mouse turns the view; the right stick too;
//   dragging with the left button looks around through the look area like a finger;
// - Escape and the gamepad's Start open or close the pause window through its buttons;
// - the gamepad's face buttons press the hand, crouch, drop and hide buttons, the right
//   shoulder the shoot button, when those are on screen.
// The keys e, r, c, t and space belong to the hands controller and are left alone here.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"

#include <glm/vec2.hpp>

namespace game {

class DesktopControls : public engine::Behaviour {
    ENGINE_COMPONENT(DesktopControls, engine::Behaviour)
public:
    float knobTravel = 40.0f;     // canvas units the knob moves at a full axis (full speed)
    float mouseLookScale = 1.0f;  // look drag units per pixel of captured mouse motion
    float stickLookScale = 12.0f; // look drag units per frame at a full right stick
    engine::Ref<engine::Button> pauseButton;  // the pause button of the display
    engine::Ref<engine::Button> resumeButton; // the pause window's resume control
    engine::Ref<engine::Button> handButton;   // gamepad south
    engine::Ref<engine::Button> crouchButton; // gamepad east
    engine::Ref<engine::Button> dropButton;   // gamepad west
    engine::Ref<engine::Button> hideButton;   // gamepad north
    engine::Ref<engine::Button> shootButton;  // gamepad right shoulder

    // Clicks a button as a tap would, when it is on screen and interactable. False otherwise.
    static bool click(engine::Button* button);

    static void describe(engine::Describe<DesktopControls>& d);

protected:
    void update() override;

private:
    bool drivingKnob_ = false;
};

} // namespace game
