// Registers the component types of the world elements (src/world).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerWorldTypes(engine::ComponentRegistry& registry);

} // namespace game
