// The run's settings values, read from the settings store.
#include "game/VariablesGlobales.h"

#include "engine/data/Prefs.h"

namespace game {

void VariablesGlobales::LoadStored() {
    const engine::Prefs& store = engine::prefs();
    qualityMode = store.getInt("quality", 0);
    sound = store.getInt("sound", 1) != 0;
    music = store.getInt("music", 1) != 0;
    blood = store.getInt("blood", 1) != 0;
    visual_effects = store.getInt("visual_effects", 0) != 0;
    storedLoaded = true;
}

} // namespace game
