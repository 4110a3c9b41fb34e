// HintsData: which hints the player has unlocked for good: the hint text of each puzzle and the
// location of each placement of an item. Stored as one compact JSON text under "hints_data";
// the merge with the shipped records only ever adds entries and sets flags.
#pragma once

#include "engine/core/Describe.h"
#include "puzzles/PuzzleVocabulary.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

ENGINE_ENUM(Hints_Section, PUZZLES, ITEMS)

struct PuzzleData {
    int id = 0; // a PUZZLE_TYPE value
    bool unlocked = false;

    std::string ToJSON();
    static PuzzleData FromJSON(std::string_view text);

    using Self = PuzzleData;
    static void describe(engine::Describe<PuzzleData>& d) {
        d.doc("whether a puzzle's hint text has been unlocked");
        d.field(ENGINE_MEMBER(id)).doc("the puzzle (PUZZLE_TYPE value)");
        d.field(ENGINE_MEMBER(unlocked)).doc("its hint text has been unlocked");
    }
};

struct ItemLocationPlacementData {
    int id = 0; // an ITEM_LOCATION value
    bool unlocked = false;

    std::string ToJSON();
    static ItemLocationPlacementData FromJSON(std::string_view text);

    using Self = ItemLocationPlacementData;
    static void describe(engine::Describe<ItemLocationPlacementData>& d) {
        d.doc("whether the location of one placement of an item has been unlocked");
        d.field(ENGINE_MEMBER(id)).doc("the place (ITEM_LOCATION value)");
        d.field(ENGINE_MEMBER(unlocked)).doc("its location has been unlocked");
    }
};

struct ItemLocationData {
    int id = 0; // a PUZZLE_ITEM value
    std::vector<ItemLocationPlacementData> locations;

    std::string ToJSON();
    static ItemLocationData FromJSON(std::string_view text);

    using Self = ItemLocationData;
    static void describe(engine::Describe<ItemLocationData>& d) {
        d.doc("the placements of one item and which of their locations are unlocked");
        d.field(ENGINE_MEMBER(id)).doc("the item (PUZZLE_ITEM value)");
        d.field(ENGINE_MEMBER(locations)).doc("its placements");
    }
};

struct HintsData {
    std::vector<PuzzleData> puzzles;
    std::vector<ItemLocationData> items;

    // Adds a locked entry for the puzzle unless there is one.
    void UpdatePuzzle(const PuzzleInfo& puzzle);
    // Adds the item and the placement unless present; `unlock` true unlocks it, false never
    // locks.
    void UpdateItem(PUZZLE_ITEM item, ITEM_LOCATION loc, bool unlock);
    void UpdateItem(int item, int loc, bool unlock);
    bool IsUnlocked(PUZZLE_TYPE puzzle) const;
    bool IsUnlocked(PUZZLE_ITEM item, ITEM_LOCATION loc) const;
    void UnlockPuzzle(PUZZLE_TYPE puzzle);
    void UnlockLocation(PUZZLE_ITEM item, ITEM_LOCATION loc);

    std::string ToJSON();
    static HintsData FromJSON(std::string_view text);
    // Merges a stored text into these (shipped) records: stored unlocks of known puzzles are
    // kept, unknown puzzles dropped; items and placements are added with their flags.
    void LoadDataDataFromJSON(std::string_view json);

    PuzzleData* puzzle(int id);
    const PuzzleData* puzzle(int id) const;
    ItemLocationPlacementData* placement(int item, int loc);
    const ItemLocationPlacementData* placement(int item, int loc) const;

    using Self = HintsData;
    static void describe(engine::Describe<HintsData>& d) {
        d.doc("the hints the player has unlocked");
        d.field(ENGINE_MEMBER(puzzles)).doc("one entry per puzzle");
        d.field(ENGINE_MEMBER(items)).doc("one entry per item with placements");
    }
};

// The hint view of one item: its placements' locations, and the location booster's state.
struct ItemInfo {
    PUZZLE_ITEM item = PUZZLE_ITEM::LLAVE_VERDE;
    std::vector<ITEM_LOCATION> locations;
    bool boosterUnlockedWithVideo = false;
    bool boosterEnabled = false;

    void AddLocation(int loc) { locations.push_back(static_cast<ITEM_LOCATION>(loc)); }

    using Self = ItemInfo;
    static void describe(engine::Describe<ItemInfo>& d) {
        d.doc("the hint view of one item");
        d.field(ENGINE_MEMBER(item)).doc("the item");
        d.field(ENGINE_MEMBER(locations)).doc("where its placements lie, in order");
        d.field(ENGINE_MEMBER(boosterUnlockedWithVideo))
            .state()
            .doc("the location booster is unlocked for it in this game");
        d.field(ENGINE_MEMBER(boosterEnabled)).state().doc("the location booster points at it");
    }
};

struct ItemLocationByKey {
    ITEM_LOCATION localization = ITEM_LOCATION::NO_LOCATION;
    std::string key; // translation key of the place's name

    using Self = ItemLocationByKey;
    static void describe(engine::Describe<ItemLocationByKey>& d) {
        d.doc("the translation key of a place's name");
        d.field(ENGINE_MEMBER(localization)).doc("the place");
        d.field(ENGINE_MEMBER(key)).doc("translation key of its name");
    }
};

struct ItemNameByKey {
    PUZZLE_ITEM item = PUZZLE_ITEM::LLAVE_VERDE;
    std::string key; // translation key of the item's name

    using Self = ItemNameByKey;
    static void describe(engine::Describe<ItemNameByKey>& d) {
        d.doc("the translation key of an item's name");
        d.field(ENGINE_MEMBER(item)).doc("the item");
        d.field(ENGINE_MEMBER(key)).doc("translation key of its name");
    }
};

} // namespace game
