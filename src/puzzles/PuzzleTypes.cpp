// The component types of the puzzle registry and vocabulary (src/puzzles).
#include "puzzles/PuzzleTypes.h"

#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PositionBehaviour.h"
#include "puzzles/PositionsController.h"
#include "puzzles/PuzzleTriggerBehaviour.h"
#include "puzzles/PuzzlesManager.h"

namespace game {

void registerPuzzleTypes(engine::ComponentRegistry& registry) {
    registry.add<ItemLocationBehaviour>();
    registry.add<PositionBehaviour>();
    registry.add<PositionsController>();
    registry.add<PuzzleTriggerBehaviour>();
    registry.add<PuzzlesManager>();
}

} // namespace game
