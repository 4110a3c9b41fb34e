// PuzzleProgress: one puzzle's state in the running game.
#pragma once

#include "engine/core/Describe.h"
#include "puzzles/PuzzleVocabulary.h"

namespace game {

struct PuzzleProgress {
    bool enabled = false; // part of this game
    PUZZLE_TYPE type = PUZZLE_TYPE::CERRADURA_VERDE;
    bool completed = false;

    using Self = PuzzleProgress;
    static void describe(engine::Describe<PuzzleProgress>& d) {
        d.doc("one puzzle's state in the running game");
        d.field(ENGINE_MEMBER(enabled)).doc("the puzzle is part of this game");
        d.field(ENGINE_MEMBER(type)).doc("which puzzle");
        d.field(ENGINE_MEMBER(completed)).doc("completed in this game");
    }
};

} // namespace game
