// VariablesGlobales: settings values shared by the menu and the game scene for the whole run.
// The settings screen loads them from the stored settings; this only holds them.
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
};

} // namespace game
