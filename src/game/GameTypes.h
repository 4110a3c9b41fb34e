// Registers every component type of the game, so that scenes and the console can create them.
// Each subsystem folder registers its own types (see its *Types.h); this is the one list of them.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerGameTypes(engine::ComponentRegistry& registry);

} // namespace game
