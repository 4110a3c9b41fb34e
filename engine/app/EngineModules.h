// The engine's own component types from every module, in one call, so that scene files and the
// console can create any of them.
#pragma once

#include "engine/core/ComponentRegistry.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry);

} // namespace engine
