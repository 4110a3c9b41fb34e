// Registers the component types of the hints (src/hints).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerHintsTypes(engine::ComponentRegistry& registry);

} // namespace game
