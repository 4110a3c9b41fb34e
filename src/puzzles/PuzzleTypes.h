// Registers the component types of the puzzle registry and vocabulary (src/puzzles).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerPuzzleTypes(engine::ComponentRegistry& registry);

} // namespace game
