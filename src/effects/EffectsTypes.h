// The component types of the ambience, sound and screen effects (src/effects).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerEffectsTypes(engine::ComponentRegistry& registry);

} // namespace game
