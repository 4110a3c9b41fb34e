// ItemLocationBehaviour: marks one placement of an item in the scene. Several placements of the
// same item are its variations; the puzzle registry keeps one of them per game.
#pragma once

#include "engine/core/Component.h"
#include "puzzles/PuzzleVocabulary.h"

namespace game {

class ItemLocationBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(ItemLocationBehaviour, engine::Behaviour)
public:
    ItemLocation data;

    static void describe(engine::Describe<ItemLocationBehaviour>& d) {
        d.doc("one placement of an item in the scene");
        d.field(ENGINE_MEMBER(data)).doc("the item and where this placement lies");
    }
};

} // namespace game
