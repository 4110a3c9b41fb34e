// PuzzlesManager: the game's progress. At start it chooses the puzzles of the difficulty,
// shows the extra locks' objects and keeps one random placement of every item those puzzles
// need; during play it records completed puzzles, follows the items the player takes and drops
// and the puzzle zones the player stands in, and from these points the hint button at a puzzle.
// It opens nothing itself: each element does its own work and reports here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "puzzles/PuzzleProgress.h"
#include "puzzles/PuzzleVocabulary.h"

#include <vector>

namespace game {

class ItemLocationBehaviour;
class LocationBoosterBehaviour;
class PuzzleTriggerBehaviour;

class PuzzlesManager : public engine::Behaviour {
    ENGINE_COMPONENT(PuzzlesManager, engine::Behaviour)
public:
    static inline engine::Ref<PuzzlesManager> instance;

    std::vector<PuzzleProgress> puzzles; // one per puzzle of the hints manager, in its order
    std::vector<engine::Ref<ItemLocationBehaviour>> items;            // every placement at creation
    std::vector<engine::Ref<ItemLocationBehaviour>> currentGameItems; // the one kept per item
    std::vector<engine::Ref<PuzzleTriggerBehaviour>> currentActiveZones; // in order of entry
    engine::Ref<PuzzleTriggerBehaviour> currentZone;
    engine::Ref<engine::GameObject> hintButton;    // shown while it speaks of a puzzle
    engine::Ref<LocationBoosterBehaviour> booster; // the display's location booster
    engine::Ref<engine::GameObject> candado_azul;
    engine::Ref<engine::GameObject> cerradura_amarilla;
    engine::Ref<engine::GameObject> cerradura_cerrojo;
    bool itemHintEnabled = false; // the button speaks of the item in hand
    PUZZLE_TYPE currentItemPuzzle = PUZZLE_TYPE::CERRADURA_VERDE; // while itemHintEnabled
    // What the hint button speaks of now (valid while hintShown).
    bool hintShown = false;
    PUZZLE_TYPE hintPuzzle = PUZZLE_TYPE::CERRADURA_VERDE;

    // The puzzles a game on `dificultad` (0 Fantasma .. 4 Extrema) is made of.
    static std::vector<PUZZLE_TYPE> PuzzlesForGame(int dificultad, bool bloqueosAdicionales);

    void OnCompletePuzzle(PUZZLE_TYPE type);
    void OnTakeItem(ItemLocationBehaviour& item);
    void OnDropItem(ItemLocationBehaviour& item);
    void OnEnterPuzzleZone(PuzzleTriggerBehaviour& zone);
    void OnExitPuzzleZone(PuzzleTriggerBehaviour& zone);
    void UpdateHintUI();
    // The location booster: guides to the placement of `item` kept in this game (stopping the
    // one running first), or stops.
    void OnEnableItemBooster(PUZZLE_ITEM item);
    void OnDisableItemBooster();

    void UpdateItemsByGameMode();
    void EnablePuzzles(const std::vector<PUZZLE_TYPE>& chosen);
    void OnEnablePuzzle(PUZZLE_TYPE type);
    void OnDisablePuzzle(PUZZLE_TYPE type);
    void EnableItemWithoutPuzle(PUZZLE_ITEM item);

    PuzzleProgress* progress(PUZZLE_TYPE type);
    bool IsCompleted(PUZZLE_TYPE type) const;
    bool IsEnabled(PUZZLE_TYPE type) const;

    static void describe(engine::Describe<PuzzlesManager>& d);

protected:
    void awake() override;
    void start() override;

private:
    // Keeps one placement of `item` at random (seeded) and hides the others.
    void placeOne(PUZZLE_ITEM item);
    void showHintButton(bool shown);
};

} // namespace game
