// The console commands of navigation: `nav path`.
#pragma once

#include "engine/data/ConsoleCommands.h"

namespace engine {

void registerNavConsoleCommands(ConsoleCommands& commands);

} // namespace engine
