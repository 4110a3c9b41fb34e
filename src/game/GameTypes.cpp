// The one list of the game's subsystems, each registering its own component types.
#include "game/GameTypes.h"

#include "ads/AdsTypes.h"
#include "characters/CharacterTypes.h"
#include "effects/EffectsTypes.h"
#include "game/GameHooks.h"
#include "game/GameStateTypes.h"
#include "hints/HintsTypes.h"
#include "player/PlayerTypes.h"
#include "puzzles/PuzzleTypes.h"
#include "story/StoryTypes.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

namespace game {

// Hands one registry to each subsystem in turn, then connects the hooks of the story and the menu.
// The hooks are static and look up their targets when called, so no component has to exist yet. A
// new subsystem needs its own call here.
void registerGameTypes(engine::ComponentRegistry& registry) {
    registerGameStateTypes(registry);
    registerPlayerTypes(registry);
    registerUiTypes(registry);
    registerWorldTypes(registry);
    registerHintsTypes(registry);
    registerPuzzleTypes(registry);
    registerEffectsTypes(registry);
    registerAdsTypes(registry);
    registerCharacterTypes(registry);
    registerStoryTypes(registry);
    connectGameHooks();
}

} // namespace game
