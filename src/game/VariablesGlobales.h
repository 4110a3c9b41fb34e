// VariablesGlobales: settings values shared by the menu and the game scene for the whole run.
// They come from the stored settings: the settings screen loads them, and a game scene started
// without the menu loads them itself, so that a stored choice (blood on by default) holds.
#pragma once

#include <string>

namespace game {

struct VariablesGlobales {
    static inline int qualityMode = -1; // no quality chosen yet
    static inline std::string language;
    static inline bool sound = false;
    static inline bool music = false;
    static inline bool blood = false;
    static inline bool visual_effects = false;
    static inline bool gameplayStarted = false; // a game scene has started in this run
    static inline bool storedLoaded = false;    // LoadStored has run in this run

    // Reads "quality", "sound", "music", "blood" and "visual_effects" from the settings store,
    // with their defaults (0, 1, 1, 1, 0).
    static void LoadStored();
    // LoadStored, unless it has run already (the menu's values stay).
    static void LoadStoredOnce() {
        if (!storedLoaded) LoadStored();
    }
};

} // namespace game
