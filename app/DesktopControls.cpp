// DesktopControls: keyboard, mouse and gamepad mapped onto the game scene's controls.
#include "DesktopControls.h"

#include "ads/SponsorCard.h"
#include "characters/VorhaskBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/data/Localization.h"
#include "engine/ui/UiComponents.h"
#include "hints/HintsWindowController.h"
#include "player/Joystick.h"
#include "ui/DesktopSettings.h"
#include "ui/SimpleCamController.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace game {

bool DesktopControls::click(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->isInteractable())
        return false;
    button->onClick.invoke();
    return true;
}

void DesktopControls::start() {
    showPrompts();
}

void DesktopControls::noteInputSource(const engine::Input& in) {
    for (const engine::Touch& t : in.touches())
        if (t.fingerId >= 0) { // -1 is the mouse's left button
            lastInput = Source::Touch;
            return;
        }
    bool pad = glm::length(in.leftStick()) > 0.0f || glm::length(in.rightStick()) > 0.0f;
    for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count) && !pad; ++b)
        pad = in.getButton(static_cast<engine::GamepadButton>(b));
    if (pad) {
        lastInput = Source::Gamepad;
        return;
    }
    bool desk = glm::length(in.mouseDelta()) > 0.0f;
    for (int b = 0; b < static_cast<int>(engine::MouseButton::Count) && !desk; ++b)
        desk = in.getMouseButton(static_cast<engine::MouseButton>(b));
    for (int k = 0; k < static_cast<int>(engine::Key::Count) && !desk; ++k)
        desk = in.getKey(static_cast<engine::Key>(k));
    if (desk) lastInput = Source::Keyboard;
}

namespace {

// A prompt sits on its button: it is shown only while the button's image is, so a button that
// hides itself (the shoot button without a weapon) takes its prompt with it.
bool buttonShown(const engine::Text& label) {
    const engine::Transform* parent = label.transform().parent();
    const engine::Image* image = parent ? parent->getComponent<engine::Image>() : nullptr;
    return !image || image->enabled();
}

} // namespace

void DesktopControls::showPrompts() {
    const bool desktop = lastInput != Source::Touch;
    for (const KeyPrompt& p : prompts)
        if (engine::Text* label = p.text.get())
            label->gameObject().setActive(desktop && buttonShown(*label));
    if (promptsShown_ && shown_ == lastInput && keysShown_ == DesktopSettings::keysVersion())
        return;
    promptsShown_ = true;
    shown_ = lastInput;
    keysShown_ = DesktopSettings::keysVersion();
    // Hidden, not switched off: the touch controls still take a finger in the frame it lands.
    for (const engine::Ref<engine::CanvasGroup>& group : touchOnly)
        if (engine::CanvasGroup* g = group.get()) g->alpha = desktop ? 0.0f : 1.0f;
    for (const KeyPrompt& p : prompts) {
        engine::Text* label = p.text.get();
        if (!label) continue;
        const std::string name =
            lastInput == Source::Gamepad ? p.pad : DesktopSettings::boundKeyName(p.key);
        const std::string word = engine::Localization::translate(p.action);
        label->text = name.empty() ? word : name + "\n" + word;
    }
}

bool DesktopControls::windowOpen() const {
    // The hints window and the sponsor card live for the whole run, out of this scene's list.
    if (const game::HintsWindowController* hints = game::HintsWindowController::instance.get();
        hints && hints->opened)
        return true;
    if (const game::SponsorCard* card = game::SponsorCard::instance.get(); card && card->showing)
        return true;
    for (const engine::Ref<engine::GameObject>& w : windows)
        if (const engine::GameObject* g = w.get(); g && g->activeInHierarchy()) return true;
    return false;
}

void DesktopControls::update() {
    engine::Input* in = engine::Input::current();
    if (!in) return;
    noteInputSource(*in);
    showPrompts();

    // Walking: the axes push the knob unless a finger has it.
    if (Joystick* stick = Joystick::instance.get(); stick && !TouchControlManager::busy) {
        // The left stick and the arrows, and the walking keys the player bound.
        glm::vec2 axes{in->getAxis("Horizontal"), in->getAxis("Vertical")};
        const auto held = [in](const char* action) {
            return in->getKey(DesktopSettings::keyFor(action)) ? 1.0f : 0.0f;
        };
        const glm::vec2 keys{held("right") - held("left"), held("forward") - held("back")};
        if (glm::length(keys) > 0.0f && !in->getKey(engine::Key::W) &&
            !in->getKey(engine::Key::A) && !in->getKey(engine::Key::S) &&
            !in->getKey(engine::Key::D))
            axes = glm::clamp(keys, -1.0f, 1.0f);
        const glm::vec2 rest{stick->m_StartPos.x, stick->m_StartPos.y};
        if (glm::length(axes) > 0.0f) {
            stick->SetOffset(rest + axes * knobTravel);
            drivingKnob_ = true;
        } else if (drivingKnob_) {
            stick->SetOffset(rest);
            drivingKnob_ = false;
        }
    }

    // Looking: the captured mouse and the right stick. A mouse delta is a distance, like a
    // drag; the stick is a rate, so its turn grows with the frame time.
    if (SimpleCamController* look = SimpleCamController::instance.get()) {
        if (in->getKeyDown(DesktopSettings::keyFor("pointer")) || in->getKeyDown(engine::Key::F1))
            look->lockCursor = !look->lockCursor;
        in->mouseCaptured = look->lockCursor && !windowOpen();
        // The player's own speeds, and the vertical look turned over when asked.
        const glm::vec2 invert{1.0f, DesktopSettings::invertLook() ? -1.0f : 1.0f};
        if (in->mouseCaptured && glm::length(in->mouseDelta()) > 0.0f)
            look->DoOrbit(in->mouseDelta() * invert *
                              (mouseLookScale * DesktopSettings::mouseSensitivity()),
                          true);
        if (const glm::vec2 r = in->rightStick(); glm::length(r) > 0.0f) {
            const float frames = engine::gameTime().deltaTime() / SimpleCamController::kDragSeconds;
            look->DoOrbit(
                r * invert * (stickLookScale * DesktopSettings::padSensitivity() * frames), true);
        }
    }

    // The butcher's debug view: his state, sight, heard noises and path.
    if (in->getKeyDown(engine::Key::Backquote))
        if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get())
            butcher->ToggleDebugView();

    // The open hints window takes Escape, Back and B for itself (they close it).
    if (game::HintsWindowController::holdsBack()) return;

    // Pause and the buttons of the display.
    if (in->getKeyDown(DesktopSettings::keyFor("pause")) ||
        in->getButtonDown(engine::GamepadButton::Start)) {
        if (!click(resumeButton.get())) click(pauseButton.get());
    }
    struct Binding {
        engine::Key key;
        engine::GamepadButton button;
        engine::Ref<engine::Button>& target;
    } bindings[] = {
        {DesktopSettings::keyFor("hand"), engine::GamepadButton::South, handButton},
        {DesktopSettings::keyFor("crouch"), engine::GamepadButton::East, crouchButton},
        {DesktopSettings::keyFor("drop"), engine::GamepadButton::West, dropButton},
        {DesktopSettings::keyFor("hide"), engine::GamepadButton::North, hideButton},
        {DesktopSettings::keyFor("shoot"), engine::GamepadButton::RightShoulder, shootButton},
        {DesktopSettings::keyFor("picture"), engine::GamepadButton::LeftShoulder, pictureButton}};
    for (const Binding& b : bindings)
        if (in->getKeyDown(b.key) || in->getButtonDown(b.button)) click(b.target.get());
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
        .doc("look drag units per 1/60 s at a full right stick");
    d.field(ENGINE_MEMBER(pauseButton)).doc("the display's pause button (Escape, Start)");
    d.field(ENGINE_MEMBER(resumeButton)).doc("the pause window's resume control (Escape, Start)");
    d.field(ENGINE_MEMBER(handButton)).doc("pressed by e and the gamepad's south button");
    d.field(ENGINE_MEMBER(crouchButton)).doc("pressed by c and the gamepad's east button");
    d.field(ENGINE_MEMBER(dropButton)).doc("pressed by r and the gamepad's west button");
    d.field(ENGINE_MEMBER(hideButton)).doc("pressed by t and the gamepad's north button");
    d.field(ENGINE_MEMBER(shootButton)).doc("pressed by space and the gamepad's right shoulder");
    d.field(ENGINE_MEMBER(pictureButton)).doc("pressed by f and the gamepad's left shoulder");
    d.field(ENGINE_MEMBER(windows)).doc("windows during which the pointer is free to click");
    d.field(ENGINE_MEMBER(touchOnly)).doc("touch controls hidden while the desktop is in use");
    d.field(ENGINE_MEMBER(prompts)).doc("the key or button labels shown on the desktop");
    d.field(ENGINE_MEMBER(lastInput)).state().doc("where the last input came from");
}

} // namespace game
