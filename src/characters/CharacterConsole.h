// The characters' console commands: `butcher` shows the butcher's state and switches his debug
// view (docs/CONSOLE.md).
#pragma once

namespace engine {
class ConsoleCommands;
}

namespace game {

void registerCharacterConsoleCommands(engine::ConsoleCommands& commands);

} // namespace game
