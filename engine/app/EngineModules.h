// The engine's own component types and console commands from every module, in one call each, so
// that scene files and the console can use any of them.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/data/ConsoleCommands.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry);
// The console commands of the engine's modules (physics queries, navigation paths).
void registerEngineConsoleCommands(ConsoleCommands& commands);

} // namespace engine
