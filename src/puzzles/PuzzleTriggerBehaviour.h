// PuzzleTriggerBehaviour: a trigger volume around a puzzle. The player entering and leaving it
// tells the puzzle registry, which points the hint button at the puzzle.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "puzzles/PuzzleVocabulary.h"

namespace game {

class PuzzleTriggerBehaviour : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(PuzzleTriggerBehaviour, engine::Behaviour)
public:
    // Reflected as "type" (the C++ name `type` is the component's run-time type).
    PUZZLE_TYPE puzzle = PUZZLE_TYPE::CERRADURA_VERDE;

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::Describe<PuzzleTriggerBehaviour>& d);
};

} // namespace game
