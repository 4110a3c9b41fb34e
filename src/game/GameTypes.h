// Registers every component type of the game, so that scenes and the console can create them.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerGameTypes(engine::ComponentRegistry& registry);

} // namespace game
