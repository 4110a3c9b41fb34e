// The component types of the story sequences (src/story).
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace game {

void registerStoryTypes(engine::ComponentRegistry& registry);

} // namespace game
