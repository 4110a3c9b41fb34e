// The console commands of the renderer: `render stats` (the figures of the frame-time overlay)
// and `render quality` (read or choose the quality level).
#pragma once

#include "engine/data/ConsoleCommands.h"

namespace engine {

void registerRenderConsoleCommands(ConsoleCommands& commands);

} // namespace engine
