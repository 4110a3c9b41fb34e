// The console commands of the physics world: `raycast` and `overlap`.
#pragma once

#include "engine/data/ConsoleCommands.h"

namespace engine {

void registerPhysicsConsoleCommands(ConsoleCommands& commands);

} // namespace engine
