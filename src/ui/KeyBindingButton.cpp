// A key of the key list.
#include "ui/KeyBindingButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/data/Localization.h"
#include "engine/ui/Widgets.h"
#include "ui/DesktopSettings.h"

namespace game {

// Lets a row of the key list catch a key: a click sets waiting, update looks for a pressed key
// from the next frame on, and Bind hands it to DesktopSettings and refreshes all rows. While
// waiting is set, Refresh leaves the prompt alone.
void KeyBindingButton::awake() {
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { StartListening(); });
}

void KeyBindingButton::StartListening() {
    waiting = true;
    // Started in frame 100, it listens from frame 101.
    listenFrom_ = engine::gameTime().frameCount() + 1;
    if (label) label->text = engine::Localization::translate("press_a_key");
}

bool KeyBindingButton::Bind(const std::string& keyName) {
    const auto key = DesktopSettings::keyNamed(keyName);
    // On failure waiting stays set, so the row goes on listening.
    if (!key || !DesktopSettings::bind(action, *key)) return false;
    // Cleared before the loop, or this row's own Refresh would return early and leave the prompt.
    waiting = false;
    for (KeyBindingButton* row : engine::scenes().findAll<KeyBindingButton>())
        row->Refresh(); // a key taken from another action shows there too
    return true;
}

void KeyBindingButton::Refresh() {
    if (waiting) return;
    if (label) label->text = DesktopSettings::keyName(DesktopSettings::keyFor(action));
}

void KeyBindingButton::update() {
    const engine::Input* in = engine::Input::current();
    // The key that started the wait (Enter, Space) is still down in its frame.
    if (!waiting || !in || engine::gameTime().frameCount() < listenFrom_) return;
    // Tested before the loop, so Escape cancels and is never bound from here.
    if (in->getKeyDown(engine::Key::Escape)) {
        waiting = false;
        Refresh();
        return;
    }
    // With two keys pressed in one frame, the lower key number wins.
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
        const auto key = static_cast<engine::Key>(k);
        if (!in->getKeyDown(key)) continue;
        Bind(DesktopSettings::keyName(key));
        return;
    }
}

void KeyBindingButton::describe(engine::Describe<KeyBindingButton>& d) {
    d.doc("a row of the key list: binds the next key to its action");
    d.field(ENGINE_MEMBER(action)).doc("the action's name");
    d.field(ENGINE_MEMBER(label)).doc("shows the action's key");
    d.field(ENGINE_MEMBER(waiting)).state().doc("waiting for the next key");
    d.method(ENGINE_MEMBER(StartListening)).doc("waits for the next key");
    d.method(ENGINE_MEMBER(Bind)).doc("binds a key by name (\"E\"); false for an unknown one");
    d.method(ENGINE_MEMBER(Refresh)).doc("shows the key in force");
}

} // namespace game
