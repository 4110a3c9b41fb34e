// `model <file>`: what a model file holds, as the game reads it (nodes, skin joints, clips with
// their lengths and events), or the loader's message for a bad file. For checking models
// headless, from scripts or by hand.
#pragma once

namespace engine {

class ConsoleCommands;

void registerModelConsoleCommands(ConsoleCommands& commands);

} // namespace engine
