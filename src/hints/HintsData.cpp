// HintsData: the hint records, their JSON text and the merge with the shipped records.
#include "hints/HintsData.h"

#include "engine/data/JsonUtility.h"

#include <algorithm>

namespace game {

namespace {

// Keeps the unlock records as plain vectors searched by id and turns them to and from JSON text.
// The puzzle and placement lookups return a pointer into those vectors, or null when nothing
// matches, and the adding, unlocking and querying methods work through them. A missing entry
// counts as locked. Nothing here removes an entry or sets a flag back to false, so a merge can be
// repeated without losing an unlock. A returned pointer holds only until its vector next grows.
template <typename R>
std::string toJson(R& record) {
    return engine::JsonUtility::toJson(record);
}
template <typename R>
R fromJson(std::string_view text) {
    return engine::JsonUtility::fromJson<R>(text);
}

} // namespace

std::string PuzzleData::ToJSON() {
    return toJson(*this);
}
PuzzleData PuzzleData::FromJSON(std::string_view text) {
    return fromJson<PuzzleData>(text);
}
std::string ItemLocationPlacementData::ToJSON() {
    return toJson(*this);
}
ItemLocationPlacementData ItemLocationPlacementData::FromJSON(std::string_view text) {
    return fromJson<ItemLocationPlacementData>(text);
}
std::string ItemLocationData::ToJSON() {
    return toJson(*this);
}
ItemLocationData ItemLocationData::FromJSON(std::string_view text) {
    return fromJson<ItemLocationData>(text);
}
std::string HintsData::ToJSON() {
    return toJson(*this);
}
HintsData HintsData::FromJSON(std::string_view text) {
    return fromJson<HintsData>(text);
}

// The const overload does the search; casting the constness away is valid because this object is
// not const here.
PuzzleData* HintsData::puzzle(int id) {
    return const_cast<PuzzleData*>(std::as_const(*this).puzzle(id));
}
const PuzzleData* HintsData::puzzle(int id) const {
    const auto it = std::find_if(puzzles.begin(), puzzles.end(),
                                 [id](const PuzzleData& p) { return p.id == id; });
    return it == puzzles.end() ? nullptr : &*it;
}

ItemLocationPlacementData* HintsData::placement(int item, int loc) {
    return const_cast<ItemLocationPlacementData*>(std::as_const(*this).placement(item, loc));
}
const ItemLocationPlacementData* HintsData::placement(int item, int loc) const {
    for (const ItemLocationData& i : items) {
        if (i.id != item) continue;
        for (const ItemLocationPlacementData& p : i.locations)
            if (p.id == loc) return &p;
    }
    return nullptr;
}

void HintsData::UpdatePuzzle(const PuzzleInfo& info) {
    const int id = static_cast<int>(info.type);
    // A new entry starts locked. A puzzle already listed is left alone, so its unlocked flag
    // survives a second call.
    if (!puzzle(id)) puzzles.push_back(PuzzleData{id, false});
}

void HintsData::UpdateItem(PUZZLE_ITEM item, ITEM_LOCATION loc, bool unlock) {
    UpdateItem(static_cast<int>(item), static_cast<int>(loc), unlock);
}

void HintsData::UpdateItem(int item, int loc, bool unlock) {
    auto it = std::find_if(items.begin(), items.end(),
                           [item](const ItemLocationData& i) { return i.id == item; });
    if (it == items.end()) {
        items.push_back(ItemLocationData{item, {}});
        // push_back may move the vector's storage and so invalidate the iterator; it is taken
        // again from the end.
        it = items.end() - 1;
    }
    ItemLocationPlacementData* p = placement(item, loc);
    if (!p) {
        it->locations.push_back(ItemLocationPlacementData{loc, false});
        p = &it->locations.back();
    }
    // With unlock false an existing flag stays as it was: merging a stored false over a true
    // leaves true.
    if (unlock) p->unlocked = true;
}

bool HintsData::IsUnlocked(PUZZLE_TYPE type) const {
    const PuzzleData* p = puzzle(static_cast<int>(type));
    return p && p->unlocked;
}

bool HintsData::IsUnlocked(PUZZLE_ITEM item, ITEM_LOCATION loc) const {
    const ItemLocationPlacementData* p = placement(static_cast<int>(item), static_cast<int>(loc));
    return p && p->unlocked;
}

void HintsData::UnlockPuzzle(PUZZLE_TYPE type) {
    if (PuzzleData* p = puzzle(static_cast<int>(type))) p->unlocked = true;
}

// A placement that is not listed is ignored here, whereas UpdateItem would add it.
void HintsData::UnlockLocation(PUZZLE_ITEM item, ITEM_LOCATION loc) {
    if (ItemLocationPlacementData* p = placement(static_cast<int>(item), static_cast<int>(loc)))
        p->unlocked = true;
}

void HintsData::LoadDataDataFromJSON(std::string_view json) {
    const HintsData stored = FromJSON(json);
    for (const PuzzleData& s : stored.puzzles)
        if (PuzzleData* mine = puzzle(s.id); mine && s.unlocked) mine->unlocked = true;
    // Items go through UpdateItem, so they can grow the records. If item 3 is shipped with place 5
    // and stored with place 7 unlocked, it ends with 5 still locked and 7 unlocked.
    for (const ItemLocationData& item : stored.items)
        for (const ItemLocationPlacementData& p : item.locations)
            UpdateItem(item.id, p.id, p.unlocked);
}

} // namespace game
