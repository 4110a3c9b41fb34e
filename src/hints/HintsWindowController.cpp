// HintsWindowController: building the pages, opening and closing, refreshing and showing one
// entry.
#include "hints/HintsWindowController.h"

#include "ads/AdsManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/GameSceneController.h"
#include "game/KeepFirst.h"
#include "hints/HintsManager.h"
#include "puzzles/PuzzlesManager.h"
#include "ui/DesktopSettings.h"

namespace game {

// Builds one entry per puzzle and per item from templates, then shows them on two pages of which
// one is visible. Initialize does the building once, on whichever comes first of start, opening
// the window or a refresh. While the window is open a routine keeps refreshing the entries, and in
// a game, recognised by a PuzzlesManager being present, opening also pauses play and closing
// resumes it. Because the time scale is then zero, each wait here runs on real time.
void HintsWindowController::awake() {
    if (!keepFirst(*this, instance)) return;
    for (engine::GameObject* t : {puzzleWidgetTemplate.get(), puzzleItemTemplate.get(),
                                  itemWidgetTemplate.get(), itemLocationTemplate.get()})
        if (t) t->setActive(false);
    if (window) window->setActive(false);
}

void HintsWindowController::start() {
    Initialize();
}

// Without a hints manager the flag stays false, so a later call tries again. HintsManager must
// have built itemsInfo by then, as the item entries are made from it.
void HintsWindowController::Initialize() {
    if (initialized) return;
    const HintsManager* hints = HintsManager::instance.get();
    if (!hints) {
        engine::Log::error("HintsWindowController: no hints manager, so no entries");
        return;
    }
    initialized = true;
    auto make = [](const engine::Ref<engine::GameObject>& templ,
                   const engine::Ref<engine::GameObject>& parent) -> engine::GameObject* {
        if (!templ || !parent) return nullptr;
        engine::GameObject& entry = engine::instantiate(*templ, &parent->transform());
        // The templates were switched off in awake, so the copy is switched on explicitly.
        entry.setActive(true);
        entry.transform().setLocalScale({1, 1, 1});
        return &entry;
    };
    for (const PuzzleInfo& info : hints->puzzles) {
        engine::GameObject* entry = make(puzzleWidgetTemplate, puzzleWidgetsParent);
        auto* w = entry ? entry->getComponent<Hint_PuzzleWidgetBehaviour>() : nullptr;
        // A missing template, parent or component skips this entry and the loop goes on with the
        // next.
        if (!w) continue;
        w->Initialize(info, puzzleItemTemplate.get());
        w->UpdateLanguage();
        puzzle_items.emplace_back(w);
        // Each entry's rectangle is registered with the scroll list as a focus point; a page
        // without a scroll list still gets its entries.
        if (engine::ScrollRect* scroll = puzzlesScroll.get())
            if (auto* rect = entry->getComponent<engine::RectTransform>())
                scroll->addFocusPoint(*rect);
    }
    for (const ItemInfo& info : hints->itemsInfo) {
        engine::GameObject* entry = make(itemWidgetTemplate, itemWidgetsParent);
        auto* w = entry ? entry->getComponent<Hint_ItemWidgetBehaviour>() : nullptr;
        if (!w) continue;
        w->Initialize(info, itemLocationTemplate.get());
        w->UpdateLanguage();
        items.emplace_back(w);
        if (engine::ScrollRect* scroll = itemsScroll.get())
            if (auto* rect = entry->getComponent<engine::RectTransform>())
                scroll->addFocusPoint(*rect);
    }
    // Applies the selected page and tab colours to the finished window.
    UpdateSection();
}

void HintsWindowController::update() {
    if (!opened) return;
    const engine::Input* in = engine::Input::current();
    if (!in) return;
    if (in->getKeyDown(engine::Key::Escape) || in->getKeyDown(DesktopSettings::keyFor("pause")) ||
        in->getButtonDown(engine::GamepadButton::Back) ||
        in->getButtonDown(engine::GamepadButton::East)) {
        CloseHintsWindow();
        // The frame is noted so that holdsBack stays true until it ends. Closed in frame 500, the
        // window still claims the back key for code that asks later in frame 500, and lets it go
        // in frame 501. Otherwise one key press could both close the window and act elsewhere.
        closedByBackFrame_ = engine::gameTime().frameCount();
    }
}

bool HintsWindowController::holdsBack() {
    const HintsWindowController* w = instance.get();
    return w && (w->opened || w->closedByBackFrame_ == engine::gameTime().frameCount());
}

// In the menu there is no PuzzlesManager, so an open window does not count as a pause there.
bool HintsWindowController::pausesTheGame() {
    const HintsWindowController* w = instance.get();
    return w && w->opened && PuzzlesManager::instance;
}

void HintsWindowController::setGamePaused(bool paused) {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->setListenerPaused(paused);
    // Resuming sets the scale to 1 and does not restore an earlier value.
    engine::gameTime().setTimeScale(paused ? 0.0f : 1.0f);
    if (GameSceneController* scene = GameSceneController::instance.get())
        scene->hintsWindowOpen = paused;
}

void HintsWindowController::ShowHintsWindow() {
    Initialize();
    // Read before opened is set, so that calling this on an open window does not start a second
    // refresh routine beside the first.
    const bool wasOpen = opened;
    opened = true;
    if (window) window->setActive(true);
    UpdateSection();
    // opened must already be true here, because the routine's loop tests it before its first
    // refresh.
    if (!wasOpen) startRoutine(refreshWhileOpen());
    if (PuzzlesManager::instance) setGamePaused(true);
}

void HintsWindowController::CloseHintsWindow() {
    opened = false;
    if (window) window->setActive(false);
    Hint_WidgetBehaviour::playUi("UI_click");
    // Only a game was paused by the window, so only there is the pause lifted and the hint display
    // brought up to date.
    if (PuzzlesManager* registry = PuzzlesManager::instance.get()) {
        setGamePaused(false);
        registry->UpdateHintUI();
    }
}

engine::Routine HintsWindowController::refreshWhileOpen() {
    while (opened) {
        RefreshItems(false);
        // A wait on game time would not end while the window holds the time scale at zero.
        co_await engine::waitRealtime(kRefreshSeconds);
    }
}

void HintsWindowController::RefreshItems(bool onStart) {
    Initialize();
    // Asked once per refresh, so all entries are updated with the same answer.
    const bool ready = AdsManager::rewardedReady();
    for (const engine::Ref<Hint_ItemWidgetBehaviour>& entry : items) {
        if (!entry) continue;
        // A game's start resets each item entry: booster flags off, texts set again, entry closed.
        // The flags are cleared before UpdateItem below, which therefore works on the reset state.
        // The periodic refresh passes false and leaves folds and boosters as they are.
        if (onStart) {
            entry->info.boosterUnlockedWithVideo = false;
            entry->info.boosterEnabled = false;
            entry->UpdateLanguage();
            entry->Close(true);
        }
        entry->UpdateItem(ready);
    }
    for (const engine::Ref<Hint_PuzzleWidgetBehaviour>& entry : puzzle_items) {
        if (!entry) continue;
        if (onStart) {
            entry->UpdateLanguage();
            entry->Close(true);
        }
        entry->UpdateItem(ready);
    }
}

// Both sections are visited each time, so the page that lost the selection is hidden in the same
// pass that shows the new one.
void HintsWindowController::UpdateSection() {
    for (HintsSection* s : {&puzlesSection, &itemsSection}) {
        const bool selected = s->sectionType == selectedSection;
        if (s->section) s->section->setActive(selected);
        if (engine::Image* tab = s->button.get())
            tab->color = selected ? selectedColor : notSelectedColor;
    }
}

void HintsWindowController::OnClickSection(Hints_Section type) {
    // Returning early also keeps the page sound from playing when the page does not change.
    if (type == selectedSection) return;
    Hint_WidgetBehaviour::playUi("UI_click_page");
    selectedSection = type;
    UpdateSection();
}

Hint_PuzzleWidgetBehaviour* HintsWindowController::puzzleEntry(PUZZLE_TYPE type) const {
    for (const engine::Ref<Hint_PuzzleWidgetBehaviour>& e : puzzle_items)
        if (e && e->info.type == type) return e.get();
    return nullptr;
}

Hint_ItemWidgetBehaviour* HintsWindowController::itemEntry(PUZZLE_ITEM item) const {
    for (const engine::Ref<Hint_ItemWidgetBehaviour>& e : items)
        if (e && e->info.item == item) return e.get();
    return nullptr;
}

void HintsWindowController::OnShowPuzzle(PUZZLE_TYPE type) {
    // Opening the window builds the entries if that has not happened yet, so the routine started
    // below can find the one it looks for.
    if (!window || !window->activeSelf()) ShowHintsWindow();
    OnClickSection(Hints_Section::PUZZLES);
    startRoutine(showPuzzle(type));
}

engine::Routine HintsWindowController::showPuzzle(PUZZLE_TYPE type) {
    co_await engine::waitRealtime(0.01f);
    Hint_PuzzleWidgetBehaviour* entry = puzzleEntry(type);
    if (!entry) co_return;
    // The entry could be destroyed during the next wait, so it is held by a reference that is
    // tested again afterwards, not by the bare pointer.
    engine::Ref<Hint_PuzzleWidgetBehaviour> kept(entry);
    if (engine::ScrollRect* scroll = puzzlesScroll.get())
        if (auto* rect = entry->getComponent<engine::RectTransform>()) scroll->centreOn(*rect);
    co_await engine::waitRealtime(0.01f);
    if (kept) kept->Open(true);
}

// Unlike OnShowPuzzle, this does not open the window; it only turns the page and starts the
// routine.
void HintsWindowController::OnShowItem(PUZZLE_ITEM item) {
    OnClickSection(Hints_Section::ITEMS);
    startRoutine(showItem(item));
}

engine::Routine HintsWindowController::showItem(PUZZLE_ITEM item) {
    co_await engine::waitRealtime(0.05f);
    engine::Ref<Hint_ItemWidgetBehaviour> entry(itemEntry(item));
    if (!entry) co_return;
    // Here the entry is opened first and centred after a wait, the reverse of showPuzzle. The
    // reference is tested again before centring because the entry may have gone in between.
    entry->Open(true);
    co_await engine::waitRealtime(0.05f);
    if (!entry) co_return;
    if (engine::ScrollRect* scroll = itemsScroll.get())
        if (auto* rect = entry->getComponent<engine::RectTransform>()) scroll->centreOn(*rect);
}

void HintsWindowController::WatchVideoForUnlockBoster(Hint_ItemWidgetBehaviour& item) {
    // Noted before the advert is asked for, since OnUnlockLocationBooster learns from this field
    // alone which entry gets the reward. A newer request replaces an older one.
    unlockBoosterForItem = engine::Ref<Hint_ItemWidgetBehaviour>(&item);
    if (AdsManager* ads = AdsManager::instance.get())
        ads->ShowRewardedAd(PlacementName::HINT_BOOSTER);
    else
        engine::Log::warning("no advert manager: the booster's advert cannot play");
}

// With no entry noted, or none left, the call does nothing.
void HintsWindowController::OnUnlockLocationBooster() {
    if (Hint_ItemWidgetBehaviour* item = unlockBoosterForItem.get())
        item->OnWatchedVideoForBooster();
}

void HintsWindowController::describe(engine::Describe<HintsWindowController>& d) {
    d.doc("the hints window: puzzle and item pages, shared by the menu and the game");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(window)).doc("the whole window");
    d.field(ENGINE_MEMBER(mainWindow)).doc("the panel that holds the selected tab");
    d.field(ENGINE_MEMBER(puzlesSection)).doc("the puzzles page");
    d.field(ENGINE_MEMBER(itemsSection)).doc("the items page");
    d.field(ENGINE_MEMBER(selectedSection)).doc("the page shown");
    d.field(ENGINE_MEMBER(puzzleWidgetsParent)).doc("where the puzzle entries are made");
    d.field(ENGINE_MEMBER(itemWidgetsParent)).doc("where the item entries are made");
    d.field(ENGINE_MEMBER(puzzlesScroll)).doc("the puzzles page's scroll list");
    d.field(ENGINE_MEMBER(itemsScroll)).doc("the items page's scroll list");
    d.field(ENGINE_MEMBER(puzzleWidgetTemplate)).doc("the template of a puzzle entry");
    d.field(ENGINE_MEMBER(puzzleItemTemplate)).doc("the template of an item-name row");
    d.field(ENGINE_MEMBER(itemWidgetTemplate)).doc("the template of an item entry");
    d.field(ENGINE_MEMBER(itemLocationTemplate)).doc("the template of a placement row");
    d.field(ENGINE_MEMBER(puzzle_items)).state().doc("the puzzle entries, in order");
    d.field(ENGINE_MEMBER(items)).state().doc("the item entries, in order");
    d.field(ENGINE_MEMBER(selectedColor)).doc("the selected tab's colour");
    d.field(ENGINE_MEMBER(notSelectedColor)).doc("the other tab's colour");
    d.field(ENGINE_MEMBER(opened)).state().doc("the window is open");
    d.field(ENGINE_MEMBER(unlockBoosterForItem)).state().doc("the entry of the booster advert");
    // Nothing above sets this back to false, so the entries are made a single time and later
    // changes to the hint lists do not add any.
    d.field(ENGINE_MEMBER(initialized)).state().doc("the entries have been made");
    d.method(ENGINE_MEMBER(ShowHintsWindow)).doc("opens the window (the menu's and display's)");
    d.method(ENGINE_MEMBER(CloseHintsWindow)).doc("closes the window");
    d.method(ENGINE_MEMBER(OnClickSection)).doc("selects a page");
    d.method(ENGINE_MEMBER(OnShowPuzzle)).doc("opens the puzzles page on one puzzle");
    d.method(ENGINE_MEMBER(OnShowItem)).doc("turns to the items page on one item");
    d.method(ENGINE_MEMBER(RefreshItems)).doc("refreshes the entries (true: a game's start)");
}

} // namespace game
