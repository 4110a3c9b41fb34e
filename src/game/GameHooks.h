// Connects the menu and the story to the systems they reach without owning them: the butcher,
// the hints window and the adverts.
#pragma once

namespace game {

// Sets the hooks of the story and the menu; called once when the game's types are registered.
void connectGameHooks();

} // namespace game
