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
// A lock of the final door is open: the final door counts it once it exists.
void trabaAbierta(const char* lockName);

} // namespace cerraduras

} // namespace game
