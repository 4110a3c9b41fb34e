// The one list of the game's subsystems, each registering its own component types.
#include "game/GameTypes.h"

#include "game/GameStateTypes.h"
#include "player/PlayerTypes.h"
#include "ui/UiTypes.h"

namespace game {

void registerGameTypes(engine::ComponentRegistry& registry) {
    registerGameStateTypes(registry);
    registerPlayerTypes(registry);
    registerUiTypes(registry);
}

} // namespace game
