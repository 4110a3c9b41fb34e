// DesktopSettings: what desktop players set beyond the touch game's options: subtitles and
// their size, vertical look inverted, look sensitivity for the mouse and for the gamepad apart,
// screen brightness, and the key of every action. Each is read from and written to the settings
// store at once, so a change holds in every scene without a restart.
#pragma once

#include "engine/core/Input.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct DesktopSettings {
    static bool subtitles(); // "subtitles", on by default
    static void setSubtitles(bool on);
    static float subtitleScale(); // "subtitle_size": 0.75 .. 1.75 of the designed size
    static void setSubtitleScale(float scale);
    static bool invertLook(); // "invert_look": looking up and down swapped
    static void setInvertLook(bool on);
    static float mouseSensitivity(); // "look_mouse": 0.25 .. 3 times the designed speed
    static void setMouseSensitivity(float value);
    static float padSensitivity(); // "look_pad": 0.25 .. 3 times the designed speed
    static void setPadSensitivity(float value);
    static float brightness();              // "brightness": 0.6 .. 1.6, 1 unchanged
    static void setBrightness(float value); // stored and applied to the picture at once
    static void applyBrightness();          // the stored brightness to the picture

    // ---- keys. The actions, in the order the settings list them.
    struct Action {
        const char* name;  // "hand": stored as "key_hand"
        const char* label; // language key of its word
        engine::Key defaultKey;
    };
    static const std::vector<Action>& actions();
    static engine::Key keyFor(std::string_view action); // the stored key, else the default
    // Binds the key to the action; an action that had it takes this action's old key, so no
    // key ever does two things. False for an unknown action.
    static bool bind(std::string_view action, engine::Key key);
    static void resetKeys();
    // The name of the key now bound to the action whose default key is named `defaultName`
    // ("E" gives "F" once "hand" is on F); a name of no action's default comes back as it is.
    static std::string boundKeyName(std::string_view defaultName);
    // Goes up at every change of a binding, so labels know to show the keys again.
    static int keysVersion();
    static std::string keyName(engine::Key key); // "E", "Space"
    static std::optional<engine::Key> keyNamed(std::string_view name);
};

} // namespace game
