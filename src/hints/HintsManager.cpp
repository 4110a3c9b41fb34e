// HintsManager: loading, merging and saving the hint state, and its unlocks.
#include "hints/HintsManager.h"

#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonUtility.h"
#include "engine/data/Prefs.h"
#include "game/KeepFirst.h"
#include "hints/Hint_ItemWidgetBehaviour.h"
#include "hints/Hint_ItemWidgetLocationBehaviour.h"
#include "hints/Hint_PuzzleWidgetBehaviour.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzlesManager.h"

#include <algorithm>

namespace game {

// Builds the hint records from the puzzle list and the item placements, lays the stored unlocks
// over them and writes the whole state back after each unlock. The order in awake matters: the
// records are built first, then a surplus manager drops out, and only the one that stays reads the
// store. A request for an advert notes what it is for, together with the window entry or row that
// asked. When the reward arrives, that entry or row handles it if it still exists; otherwise the
// noted puzzle or placement is unlocked directly.
void HintsManager::awake() {
    // The shipped records take this scene's placements, before the manager leaves the scene.
    if (hintsData.puzzles.empty()) PreloadData();
    // The one of an earlier scene stays; a later copy goes.
    if (!keepFirst(*this, instance)) return;
    LoadDataOnInitialization();
}

// Everything starts locked here, since UpdatePuzzle adds locked entries and each UpdateItem call
// passes false. The result is built in a local and moved into hintsData at the end, replacing what
// was there.
void HintsManager::PreloadData() {
    HintsData shipped;
    for (const PuzzleInfo& p : puzzles)
        shipped.UpdatePuzzle(p);
    for (const ItemLocation& placement : placements)
        shipped.UpdateItem(placement.item, placement.location, false);
    // A placement found both in the shipped list and in the scene gives one entry, because
    // UpdateItem adds only what is absent.
    for (ItemLocationBehaviour* placement :
         gameObject().scene().findAll<ItemLocationBehaviour>(true))
        shipped.UpdateItem(placement->data.item, placement->data.location, false);
    // Cleared first so that a repeated call does not list each item twice.
    itemsInfo.clear();
    for (const ItemLocationData& item : shipped.items) {
        ItemInfo info;
        info.item = static_cast<PUZZLE_ITEM>(item.id);
        for (const ItemLocationPlacementData& p : item.locations)
            info.AddLocation(p.id);
        itemsInfo.push_back(std::move(info));
    }
    // The move comes last because the loop above still reads the item list from the local.
    hintsData = std::move(shipped);
}

void HintsManager::LoadDataOnInitialization() {
    // An empty puzzle list means PreloadData had nothing to work from. Stopping here also leaves
    // the store untouched, so no empty state is written over it.
    if (hintsData.puzzles.empty()) {
        engine::Log::error("Initialization fail, no data preloaded found");
        return;
    }
    engine::Prefs& store = engine::prefs();
    // On a first run the shipped text is written and then read back, so that run passes through
    // the same check and merge as later ones.
    if (!store.hasKey(prefsKey)) store.setString(prefsKey, hintsData.ToJSON());
    const std::string text = store.getString(prefsKey);
    // The probe only tells whether the text can be read; its contents are dropped, and the merge
    // parses the text again into its own object.
    HintsData probe;
    if (!engine::JsonUtility::fromJsonOverwrite(text, probe)) {
        // Never lose it silently: keep the text aside and go on with the shipped records.
        store.setString(asideKey, text);
        // This replaces the unreadable text, so it has to come after the copy under asideKey. The
        // next start then finds text that was written from the shipped records.
        store.setString(prefsKey, hintsData.ToJSON());
        engine::Log::error("the stored \"{}\" could not be read; it is kept under \"{}\" and the "
                           "shipped hints are used",
                           prefsKey, asideKey);
        return;
    }
    // The merged state stays in memory at this point; it reaches the store with the next SaveData.
    hintsData.LoadDataDataFromJSON(text);
    CheckAndFixTips();
}

// itemsInfo is built before the merge, and the merge can add placements to hintsData. With 2
// places in the view and 3 in the records, the difference is logged; neither list is changed.
void HintsManager::CheckAndFixTips() const {
    for (const ItemLocationData& item : hintsData.items) {
        const auto info = std::find_if(itemsInfo.begin(), itemsInfo.end(), [&](const ItemInfo& i) {
            return static_cast<int>(i.item) == item.id;
        });
        if (info != itemsInfo.end() && info->locations.size() < item.locations.size()) {
            const std::string* name = enumInfo(static_cast<PUZZLE_ITEM*>(nullptr)).nameOf(item.id);
            engine::Log::debug("the stored hints list more locations than the hint view of {}",
                               name ? *name : std::to_string(item.id));
        }
    }
}

// The full state is written each time, not just the entry that changed.
void HintsManager::SaveData() {
    engine::prefs().setString(prefsKey, hintsData.ToJSON());
}

void HintsManager::UnlockPuzzle(PUZZLE_TYPE puzzle) {
    hintsData.UnlockPuzzle(puzzle);
    SaveData();
}

void HintsManager::UnlockLocation(PUZZLE_ITEM item, ITEM_LOCATION loc) {
    hintsData.UnlockLocation(item, loc);
    SaveData();
}

// The first matching entry wins, and a place without one gives an empty string.
std::string HintsManager::GetItemLocationKey(ITEM_LOCATION loc) const {
    const std::string* name =
        enumInfo(static_cast<ITEM_LOCATION*>(nullptr)).nameOf(static_cast<std::int32_t>(loc));
    engine::Log::debug("Get item location of {}", name ? *name : "?");
    for (const ItemLocationByKey& k : itemLocationKeys)
        if (k.localization == loc) return k.key;
    return {};
}

std::string HintsManager::GetItemNameKey(PUZZLE_ITEM item) const {
    for (const ItemNameByKey& k : itemNamesKeys)
        if (k.item == item) return k.key;
    return {};
}

// The pointer leads into the puzzles vector, so it must not be kept across a change to that list.
const PuzzleInfo* HintsManager::puzzleInfo(PUZZLE_TYPE type) const {
    for (const PuzzleInfo& p : puzzles)
        if (p.type == type) return &p;
    return nullptr;
}

void HintsManager::WatchVideoForUnlockPuzzle(Hint_PuzzleWidgetBehaviour& widget) {
    WatchVideoForUnlockPuzzle(widget.info.type);
    // Set after the call above, because that overload clears unlockPuzzleWidget.
    unlockPuzzleWidget = engine::Ref<Hint_PuzzleWidgetBehaviour>(&widget);
}

void HintsManager::WatchVideoForUnlockLocation(Hint_ItemWidgetLocationBehaviour& row) {
    if (!row.parent) return;
    // The item and place are copied out of the row, so the request can still be granted by value
    // if the row is gone when the reward comes. A row without a parent has no item to name and is
    // ignored.
    const PUZZLE_ITEM item = row.parent->info.item;
    unlockLocationRow = engine::Ref<Hint_ItemWidgetLocationBehaviour>(&row);
    unlockLocationItem = item;
    unlockLocation = row.location;
    locationRequested = true;
    requestAdvert(PlacementName::HINT_UNLOCKLOCATION);
}

void HintsManager::WatchVideoForUnlockPuzzle(PUZZLE_TYPE puzzle) {
    unlockPuzzle = puzzle;
    // Clears the entry of an earlier request; otherwise the reward would go to that entry instead
    // of this puzzle.
    unlockPuzzleWidget = {};
    puzzleRequested = true;
    const PuzzlesManager* registry = PuzzlesManager::instance.get();
    // The first placement is used only when a puzzles manager exists and its itemHintEnabled is
    // set; with no manager, as with the flag off, it is HINT_UNLOCKPUZZLE.
    requestAdvert(registry && registry->itemHintEnabled ? PlacementName::HINT_UNLOCKPUZZLE_FROMITEM
                                                        : PlacementName::HINT_UNLOCKPUZZLE);
}

void HintsManager::WatchVideoForUnlockLocation(PUZZLE_ITEM item, ITEM_LOCATION loc) {
    unlockLocationRow = {};
    unlockLocationItem = item;
    unlockLocation = loc;
    locationRequested = true;
    requestAdvert(PlacementName::HINT_UNLOCKLOCATION);
}

// Callers record their request before coming here, so the target is known by the time the advert
// is asked for. Without an advert manager only a warning is logged, and the request stays
// recorded.
void HintsManager::requestAdvert(PlacementName placement) {
    const std::string* name =
        enumInfo(static_cast<PlacementName*>(nullptr)).nameOf(static_cast<std::int32_t>(placement));
    lastPlacement = name ? *name : std::string();
    if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowRewardedAd(placement);
    else
        engine::Log::warning("no advert manager: the advert {} cannot play", lastPlacement);
}

void HintsManager::OnWatchedVideoForUnlockPuzzle() {
    if (Hint_PuzzleWidgetBehaviour* widget = unlockPuzzleWidget.get())
        widget->OnWatchedVideoForUnlock();
    else if (puzzleRequested)
        UnlockPuzzle(unlockPuzzle);
}

void HintsManager::OnWatchedVideoForUnlockLocation() {
    if (Hint_ItemWidgetLocationBehaviour* row = unlockLocationRow.get())
        row->OnWatchedVideoForUnlocLocation();
    else if (locationRequested)
        UnlockLocation(unlockLocationItem, unlockLocation);
}

void HintsManager::describe(engine::Describe<HintsManager>& d) {
    d.doc("the hint state of the whole run: puzzle descriptions, unlocks, their storage");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(puzzles)).doc("every puzzle of the game with its keys and items");
    d.field(ENGINE_MEMBER(itemLocationKeys)).doc("the translation key of each place");
    d.field(ENGINE_MEMBER(itemNamesKeys)).doc("the translation key of each item");
    d.field(ENGINE_MEMBER(placements))
        .doc("the game scene's item placements, for the window before a game has been loaded");
    d.field(ENGINE_MEMBER(hintsData))
        .state()
        .doc("the live hint state: shipped records merged with the stored text");
    d.field(ENGINE_MEMBER(itemsInfo)).state().doc("the hint view of each item with placements");
    d.field(ENGINE_MEMBER(unlockPuzzle)).state().doc("the puzzle of the last hint request");
    d.field(ENGINE_MEMBER(unlockLocationItem)).state().doc("the item of the last location request");
    d.field(ENGINE_MEMBER(unlockLocation)).state().doc("the place of the last location request");
    d.field(ENGINE_MEMBER(puzzleRequested)).state().doc("a puzzle hint has been asked for");
    d.field(ENGINE_MEMBER(locationRequested)).state().doc("a location has been asked for");
    d.field(ENGINE_MEMBER(lastPlacement)).state().doc("the advert placement of the last request");
    d.field(ENGINE_MEMBER(unlockPuzzleWidget)).state().doc("the entry of the last hint request");
    d.field(ENGINE_MEMBER(unlockLocationRow)).state().doc("the row of the last location request");
    // IsUnlocked has two overloads, so the cast is needed to pick the one that takes a puzzle.
    d.method("IsUnlocked",
             static_cast<bool (HintsManager::*)(PUZZLE_TYPE) const>(&HintsManager::IsUnlocked))
        .doc("whether a puzzle's hint is unlocked");
    d.method(ENGINE_MEMBER(UnlockPuzzle)).doc("unlocks a puzzle's hint and saves");
    d.method(ENGINE_MEMBER(UnlockLocation)).doc("unlocks a placement's location and saves");
    // The signature in the template argument picks the overload that takes a plain puzzle value
    // rather than a window entry.
    d.method<void(PUZZLE_TYPE)>(ENGINE_MEMBER(WatchVideoForUnlockPuzzle))
        .doc("asks for the advert of a puzzle hint");
    d.method<void(PUZZLE_ITEM, ITEM_LOCATION)>(ENGINE_MEMBER(WatchVideoForUnlockLocation))
        .doc("asks for the advert of a location");
    d.method(ENGINE_MEMBER(SaveData)).doc("stores the hint state under \"hints_data\"");
}

} // namespace game
