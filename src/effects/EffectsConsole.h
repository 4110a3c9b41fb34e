// The console's `effects` command: the video-tape and television looks on the main camera, and
// a screenshot into the data folder.
#pragma once

#include "engine/data/ConsoleCommands.h"

namespace game {

void registerEffectsCommands(engine::ConsoleCommands& commands);

} // namespace game
