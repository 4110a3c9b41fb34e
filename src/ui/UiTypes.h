// Registers the component types of the game's display, messages and settings (src/ui).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerUiTypes(engine::ComponentRegistry& registry);

} // namespace game
