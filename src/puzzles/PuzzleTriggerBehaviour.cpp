// PuzzleTriggerBehaviour: the player in a puzzle's zone.
#include "puzzles/PuzzleTriggerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "puzzles/PuzzlesManager.h"

namespace game {

// Passes the player's entering and leaving of a trigger volume on to the PuzzlesManager instance,
// ignoring colliders without the Jugador tag and doing nothing while there is no manager.
void PuzzleTriggerBehaviour::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    if (PuzzlesManager* registry = PuzzlesManager::instance.get())
        registry->OnEnterPuzzleZone(*this);
}

// The zone passes itself, because the manager looks it up in its list by address, not by puzzle.
void PuzzleTriggerBehaviour::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    if (PuzzlesManager* registry = PuzzlesManager::instance.get())
        registry->OnExitPuzzleZone(*this);
}

void PuzzleTriggerBehaviour::describe(engine::Describe<PuzzleTriggerBehaviour>& d) {
    d.doc("a trigger volume around a puzzle; the player inside points the hint button at it");
    d.field("type", &Self::puzzle).doc("the puzzle this zone is around");
}

} // namespace game
