// What the locks share: consuming the carried key, playing a cue at the lock, telling the
// player, completing a puzzle.
#pragma once

#include "engine/core/Transform.h"
#include "puzzles/PuzzleVocabulary.h"

#include <string>

namespace game {

namespace cerraduras {

// The carried key is used up: hidden, out of the hand, the hand models hidden.
void consumirLlave();
void sonar(const std::string& cue, engine::Transform& at, float delay = 0.0f);
void mensaje(const std::string& key, float seconds);
// The message with its "{0}" replaced by `replace`.
void mensaje(const std::string& key, float seconds, int replace);
void completar(PUZZLE_TYPE puzzle);
// A lock somewhere on the farm is open (the bunker's panel and planks, the final door's): the
// analytics hear its name.
void trabaAbierta(const char* lockName);
// A lock of the final door itself is open: reported as any lock, and counted by the door, which
// opens only at its exact number (the bunker's locks must never count there).
void trabaDePuertaFinalAbierta(const char* lockName);

} // namespace cerraduras

} // namespace game
