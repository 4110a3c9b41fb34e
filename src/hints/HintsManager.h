// HintsManager: the one owner of the hint state for the whole run. It holds the puzzle
// descriptions and the name keys of items and places, merges the stored "hints_data" text into
// the shipped records when it is created, answers whether a hint is unlocked, saves after every
// unlock and runs the unlock of a hint through a rewarded advert. It survives scene changes;
// a second one in a later scene removes itself.
#pragma once

#include "engine/core/Component.h"
#include "hints/HintsData.h"
#include "puzzles/PuzzleVocabulary.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class Hint_ItemWidgetLocationBehaviour;
class Hint_PuzzleWidgetBehaviour;
enum class PlacementName : std::int32_t;

class HintsManager : public engine::Behaviour {
    ENGINE_COMPONENT(HintsManager, engine::Behaviour)
public:
    static inline engine::Ref<HintsManager> instance;
    static constexpr const char* prefsKey = "hints_data";
    // Where a stored text that cannot be read is set aside.
    static constexpr const char* asideKey = "hints_data_damaged";

    std::vector<PuzzleInfo> puzzles;
    std::vector<ItemLocationByKey> itemLocationKeys;
    std::vector<ItemNameByKey> itemNamesKeys;
    // The game scene's item placements, written by tools/ui_scenes/hint_placements.py: the
    // manager lives from the start-up scene on, so the menu's window lists the items from these.
    std::vector<ItemLocation> placements;
    HintsData hintsData;             // the live state: shipped records merged with the stored
    std::vector<ItemInfo> itemsInfo; // one per item with placements, for the hints window
    // The last unlock asked for: what the advert's reward goes to.
    PUZZLE_TYPE unlockPuzzle = PUZZLE_TYPE::CERRADURA_VERDE;
    PUZZLE_ITEM unlockLocationItem = PUZZLE_ITEM::LLAVE_VERDE;
    ITEM_LOCATION unlockLocation = ITEM_LOCATION::NO_LOCATION;
    bool puzzleRequested = false;
    bool locationRequested = false;
    std::string lastPlacement; // the advert placement of the last request
    // The entry and the row that asked for an advert last: the reward goes to them.
    engine::Ref<Hint_PuzzleWidgetBehaviour> unlockPuzzleWidget;
    engine::Ref<Hint_ItemWidgetLocationBehaviour> unlockLocationRow;

    bool IsUnlocked(PUZZLE_TYPE puzzle) const { return hintsData.IsUnlocked(puzzle); }
    bool IsUnlocked(PUZZLE_ITEM item, ITEM_LOCATION loc) const {
        return hintsData.IsUnlocked(item, loc);
    }
    void UnlockPuzzle(PUZZLE_TYPE puzzle);
    void UnlockLocation(PUZZLE_ITEM item, ITEM_LOCATION loc);
    void SaveData();
    std::string GetItemLocationKey(ITEM_LOCATION loc) const;
    std::string GetItemNameKey(PUZZLE_ITEM item) const;
    const PuzzleInfo* puzzleInfo(PUZZLE_TYPE type) const;

    // Ask for the rewarded advert that unlocks a puzzle's hint or a placement's location,
    // for a window entry or (without one) for the puzzle or placement itself.
    void WatchVideoForUnlockPuzzle(Hint_PuzzleWidgetBehaviour& widget);
    void WatchVideoForUnlockLocation(Hint_ItemWidgetLocationBehaviour& row);
    void WatchVideoForUnlockPuzzle(PUZZLE_TYPE puzzle);
    void WatchVideoForUnlockLocation(PUZZLE_ITEM item, ITEM_LOCATION loc);
    // An advert of the matching placement was watched to the end: the last request is granted.
    void OnWatchedVideoForUnlockPuzzle();
    void OnWatchedVideoForUnlockLocation();

    // Builds the shipped records from the puzzle list, the shipped placements and those of the
    // manager's own scene.
    void PreloadData();
    // Merges the stored text into the shipped records (writing them first on a fresh
    // install); a text that cannot be read is set aside and the shipped records are kept.
    void LoadDataOnInitialization();
    void CheckAndFixTips() const;

    static void describe(engine::Describe<HintsManager>& d);

protected:
    void awake() override;

private:
    void requestAdvert(PlacementName placement);
};

} // namespace game
