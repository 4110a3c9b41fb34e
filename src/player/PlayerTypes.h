// Registers the component types of the player (src/player).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerPlayerTypes(engine::ComponentRegistry& registry);

} // namespace game
