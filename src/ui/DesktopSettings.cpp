// The desktop settings.
#include "ui/DesktopSettings.h"

#include "engine/render/RenderSettings.h"

#include "engine/data/Prefs.h"

#include <algorithm>

namespace game {

namespace {
// Reads and writes the desktop settings straight through the preferences, with no cached copies,
// so a change is seen by the next getter call. Numbers are clamped both when stored and when read.
// Key bindings are stored by label and turned back into keys through kKeyNames. This counter goes
// up with each successful bind and each reset, so code that keeps key names can compare it to tell
// when they are out of date.
int keysVersion_ = 0; // see keysVersion()
} // namespace

namespace {

// Clamps on reading too, so a stored value outside the range cannot get through: a brightness of
// 5.0 reads as 1.6. Each setter repeats its getter's bounds, and the two must be changed together.
float stored(const char* key, float fallback, float low, float high) {
    return std::clamp(engine::prefs().getFloat(key, fallback), low, high);
}

struct KeyLabel {
    engine::Key key;
    const char* name;
};
// These labels are both shown and stored. A key needs an entry here for its binding to be read
// back, and changing a label makes bindings stored under the old one fall back to the default.
constexpr KeyLabel kKeyNames[] = {
    {engine::Key::W, "W"},
    {engine::Key::A, "A"},
    {engine::Key::S, "S"},
    {engine::Key::D, "D"},
    {engine::Key::Up, "Up"},
    {engine::Key::Down, "Down"},
    {engine::Key::Left, "Left"},
    {engine::Key::Right, "Right"},
    {engine::Key::Space, "Space"},
    {engine::Key::Escape, "Escape"},
    {engine::Key::Enter, "Enter"},
    {engine::Key::LeftShift, "Shift"},
    {engine::Key::LeftControl, "Ctrl"},
    {engine::Key::C, "C"},
    {engine::Key::E, "E"},
    {engine::Key::F, "F"},
    {engine::Key::Q, "Q"},
    {engine::Key::R, "R"},
    {engine::Key::Tab, "Tab"},
    {engine::Key::F11, "F11"},
    {engine::Key::Backquote, "`"},
    {engine::Key::T, "T"},
    {engine::Key::F1, "F1"},
    {engine::Key::F3, "F3"},
    {engine::Key::F12, "F12"},
};

std::string storeKey(std::string_view action) {
    return "key_" + std::string(action);
}

} // namespace

bool DesktopSettings::subtitles() {
    return engine::prefs().getInt("subtitles", 1) != 0;
}
void DesktopSettings::setSubtitles(bool on) {
    engine::prefs().setInt("subtitles", on ? 1 : 0);
}
float DesktopSettings::subtitleScale() {
    return stored("subtitle_size", 1.0f, 0.75f, 1.75f);
}
void DesktopSettings::setSubtitleScale(float scale) {
    engine::prefs().setFloat("subtitle_size", std::clamp(scale, 0.75f, 1.75f));
}
bool DesktopSettings::invertLook() {
    return engine::prefs().getInt("invert_look", 0) != 0;
}
void DesktopSettings::setInvertLook(bool on) {
    engine::prefs().setInt("invert_look", on ? 1 : 0);
}
float DesktopSettings::mouseSensitivity() {
    return stored("look_mouse", 1.0f, 0.25f, 3.0f);
}
void DesktopSettings::setMouseSensitivity(float value) {
    engine::prefs().setFloat("look_mouse", std::clamp(value, 0.25f, 3.0f));
}
float DesktopSettings::padSensitivity() {
    return stored("look_pad", 1.0f, 0.25f, 3.0f);
}
void DesktopSettings::setPadSensitivity(float value) {
    engine::prefs().setFloat("look_pad", std::clamp(value, 0.25f, 3.0f));
}
float DesktopSettings::brightness() {
    return stored("brightness", 1.0f, 0.6f, 1.6f);
}
void DesktopSettings::setBrightness(float value) {
    engine::prefs().setFloat("brightness", std::clamp(value, 0.6f, 1.6f));
    // Comes after the store, because applyBrightness reads the stored value.
    applyBrightness();
}
void DesktopSettings::applyBrightness() {
    engine::setDisplayBrightness(brightness());
}

// Built once, at the first call. The name is what callers ask for and also the end of the stored
// key, so renaming an action loses the player's binding. The default keys are all different, which
// boundKeyName needs to tell actions apart.
const std::vector<DesktopSettings::Action>& DesktopSettings::actions() {
    static const std::vector<Action> list = {
        {"forward", "key_forward", engine::Key::W},   {"back", "key_back", engine::Key::S},
        {"left", "key_left", engine::Key::A},         {"right", "key_right", engine::Key::D},
        {"hand", "key_hand", engine::Key::E},         {"drop", "key_drop", engine::Key::R},
        {"crouch", "key_crouch", engine::Key::C},     {"hide", "key_hide", engine::Key::T},
        {"shoot", "key_shoot", engine::Key::Space},   {"pause", "key_pause", engine::Key::Escape},
        {"pointer", "key_pointer", engine::Key::Tab}, {"picture", "key_picture", engine::Key::F},
    };
    return list;
}

// A stored label that matches no known key counts as unset and gives the default. An unknown
// action gives Key::Count, the "no key" value that bind refuses.
engine::Key DesktopSettings::keyFor(std::string_view action) {
    for (const Action& a : actions()) {
        if (a.name != action) continue;
        const std::string name = engine::prefs().getString(storeKey(action));
        if (const auto key = keyNamed(name)) return *key;
        return a.defaultKey;
    }
    return engine::Key::Count;
}

// Swaps keys instead of leaving two actions on one. With forward on W and back on S, binding
// forward to S stores W for back, then S for forward.
bool DesktopSettings::bind(std::string_view action, engine::Key key) {
    const auto known = std::find_if(actions().begin(), actions().end(),
                                    [&](const Action& a) { return a.name == action; });
    if (known == actions().end() || key == engine::Key::Count) return false;
    // Read before anything is stored, as this is the key handed to the action that loses its own.
    const engine::Key old = keyFor(action);
    for (const Action& a : actions())
        if (a.name != action && keyFor(a.name) == key)
            engine::prefs().setString(storeKey(a.name), keyName(old));
    engine::prefs().setString(storeKey(action), keyName(key));
    ++keysVersion_;
    return true;
}

// Removes the stored labels instead of writing the defaults, so keyFor goes back to the action
// list.
void DesktopSettings::resetKeys() {
    for (const Action& a : actions())
        engine::prefs().deleteKey(storeKey(a.name));
    ++keysVersion_;
}

// Takes the name of a default key and gives the one bound now: if hand has moved from E to Q, "E"
// gives "Q". A name that is no action's default comes back unchanged.
std::string DesktopSettings::boundKeyName(std::string_view defaultName) {
    for (const Action& a : actions())
        if (keyName(a.defaultKey) == defaultName) return keyName(keyFor(a.name));
    return std::string(defaultName);
}

int DesktopSettings::keysVersion() {
    return keysVersion_;
}

std::string DesktopSettings::keyName(engine::Key key) {
    for (const KeyLabel& k : kKeyNames)
        if (k.key == key) return k.name;
    return "?";
}

// The match is exact, including case: "Shift" is found, "shift" is not.
std::optional<engine::Key> DesktopSettings::keyNamed(std::string_view name) {
    for (const KeyLabel& k : kKeyNames)
        if (name == k.name) return k.key;
    return std::nullopt;
}

} // namespace game
