// Registers the component types of the characters (src/characters).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerCharacterTypes(engine::ComponentRegistry& registry);

} // namespace game
