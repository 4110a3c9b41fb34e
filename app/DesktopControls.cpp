// DesktopControls: keyboard, mouse and gamepad mapped onto the game scene's controls.
#include "DesktopControls.h"

#include "engine/core/Input.h"
#include "player/Joystick.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

namespace game {

bool DesktopControls::click(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->isInteractable())
        return false;
    button->onClick.invoke();
    return true;
}

void DesktopControls::update() {
    engine::Input* in = engine::Input::current();
    if (!in) return;

    // Walking: the axes push the knob unless a finger has it.
    if (Joystick* stick = Joystick::instance.get(); stick && !TouchControlManager::busy) {
        const glm::vec2 axes{in->getAxis("Horizontal"), in->getAxis("Vertical")};
        const glm::vec2 rest{stick->m_StartPos.x, stick->m_StartPos.y};
        if (glm::length(axes) > 0.0f) {
            stick->SetOffset(rest + axes * knobTravel);
            drivingKnob_ = true;
        } else if (drivingKnob_) {
            stick->SetOffset(rest);
            drivingKnob_ = false;
        }
    }

    // Looking: the captured mouse and the right stick.
    if (in->getKeyDown(engine::Key::Tab)) in->mouseCaptured = !in->mouseCaptured;
    if (SimpleCamController* look = SimpleCamController::instance.get()) {
        if (in->mouseCaptured && glm::length(in->mouseDelta()) > 0.0f)
            look->DoOrbit(in->mouseDelta() * mouseLookScale, true);
        if (const glm::vec2 r = in->rightStick(); glm::length(r) > 0.0f)
            look->DoOrbit(r * stickLookScale, true);
    }

    // Pause and the buttons of the display.
    if (in->getKeyDown(engine::Key::Escape) || in->getButtonDown(engine::GamepadButton::Start)) {
        if (!click(resumeButton.get())) click(pauseButton.get());
    }
    struct Pad {
        engine::GamepadButton button;
        engine::Ref<engine::Button>& target;
    } pads[] = {{engine::GamepadButton::South, handButton},
                {engine::GamepadButton::East, crouchButton},
                {engine::GamepadButton::West, dropButton},
                {engine::GamepadButton::North, hideButton},
                {engine::GamepadButton::RightShoulder, shootButton}};
    for (const Pad& p : pads)
        if (in->getButtonDown(p.button)) click(p.target.get());
}

void DesktopControls::describe(engine::Describe<DesktopControls>& d) {
    d.doc("the keyboard, mouse and gamepad mapped onto the game scene's controls");
    d.field(ENGINE_MEMBER(knobTravel))
        .unit("canvas units")
        .range(0, std::nullopt)
        .doc("how far a full axis pushes the joystick's knob (full speed)");
    d.field(ENGINE_MEMBER(mouseLookScale))
        .range(0, std::nullopt)
        .doc("look drag units per pixel of captured mouse motion");
    d.field(ENGINE_MEMBER(stickLookScale))
        .range(0, std::nullopt)
        .doc("look drag units per frame at a full right stick");
    d.field(ENGINE_MEMBER(pauseButton)).doc("the display's pause button (Escape, Start)");
    d.field(ENGINE_MEMBER(resumeButton)).doc("the pause window's resume control (Escape, Start)");
    d.field(ENGINE_MEMBER(handButton)).doc("pressed by the gamepad's south button");
    d.field(ENGINE_MEMBER(crouchButton)).doc("pressed by the gamepad's east button");
    d.field(ENGINE_MEMBER(dropButton)).doc("pressed by the gamepad's west button");
    d.field(ENGINE_MEMBER(hideButton)).doc("pressed by the gamepad's north button");
    d.field(ENGINE_MEMBER(shootButton)).doc("pressed by the gamepad's right shoulder");
}

} // namespace game
