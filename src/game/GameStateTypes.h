// Registers the component types of the game's state and scene aids (src/game).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerGameStateTypes(engine::ComponentRegistry& registry);

} // namespace game
