// Hint_PuzzleWidgetBehaviour: a puzzle's entry.
#include "hints/Hint_PuzzleWidgetBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/data/Localization.h"
#include "engine/ui/Widgets.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "puzzles/PuzzlesManager.h"

namespace game {

// Lists a puzzle with the items it needs and lets its hint be folded open once the manager reports
// it unlocked. UpdateItem copies the manager's and the registry's answers into the entry and its
// look. The unlock starts in OnClickVideoForUnlock, which notes where the request came from, and
// ends in OnWatchedVideoForUnlock, which either opens the entry here or leaves that to the window.
// Through isNew the second way passes the new mark and its sound on to the next Open.
void Hint_PuzzleWidgetBehaviour::awake() {
    Hint_WidgetBehaviour::awake();
    if (videoButtonForUnlock)
        if (auto* b = videoButtonForUnlock->getComponent<engine::Button>())
            b->onClick.addListener([this] { OnClickVideoForUnlock(false); });
}

void Hint_PuzzleWidgetBehaviour::Initialize(const PuzzleInfo& puzzle,
                                            const engine::GameObject* rowTemplate) {
    // The copy is kept because later refreshes need the puzzle's type and text keys.
    info = puzzle;
    items.clear();
    engine::GameObject* container = itemLocationsContainer.get();
    if (rowTemplate && container) {
        for (const PUZZLE_ITEM item : info.items) {
            engine::GameObject& row = engine::instantiate(*rowTemplate, &container->transform());
            row.setActive(true);
            row.transform().setLocalScale({1, 1, 1});
            if (auto* r = row.getComponent<Hint_PuzzleWidgetItemBehaviour>()) {
                r->Initialize(item);
                items.emplace_back(r);
            }
        }
    }
    // With an openedSize of 200 and an itemSize of 30, for example, two needed items would give an
    // open height of 260.
    totalOpenedSize = openedSize + itemSize * static_cast<float>(items.size());
    widgetState = WidgetState::OPENED;
    Close(true);
}

void Hint_PuzzleWidgetBehaviour::UpdateLanguage() {
    if (title) title->text = engine::Localization::translate(info.puzzle_name_key);
    if (description)
        description->text = engine::Localization::translate(info.puzzle_description_key);
    for (const engine::Ref<Hint_PuzzleWidgetItemBehaviour>& row : items)
        if (row) row->UpdateLanguage();
}

// Without a manager the hint counts as locked; without a registry the puzzle counts as not
// completed and is listed anyway.
void Hint_PuzzleWidgetBehaviour::UpdateItem(bool videoAvailable) {
    const HintsManager* hints = HintsManager::instance.get();
    unlocked = hints && hints->IsUnlocked(info.type);
    const PuzzlesManager* registry = PuzzlesManager::instance.get();
    const bool inGame = registry != nullptr;
    completed = inGame && registry->IsCompleted(info.type);
    // The test of inGame comes first so that a null registry is never asked.
    gameObject().setActive(!inGame || registry->IsEnabled(info.type));
    if (engine::GameObject* video = videoButtonForUnlock.get()) {
        // A completed puzzle is offered no advert, even if its hint was never unlocked.
        video->setActive(!completed && !unlocked);
        if (auto* b = video->getComponent<engine::Button>()) b->interactable = videoAvailable;
    }
    if (engine::Image* bg = background.get())
        bg->color = unlocked ? enabledBackground : disabledBackground;
    if (completedIcon) completedIcon->setActive(inGame && completed);
}

void Hint_PuzzleWidgetBehaviour::OnSwitchState() {
    const HintsManager* hints = HintsManager::instance.get();
    // Asks the manager, not the unlocked field, which is only as fresh as the last refresh or
    // watched advert.
    if (!hints || !hints->IsUnlocked(info.type)) return; // a locked hint never opens
    if (widgetState == WidgetState::OPENED)
        Close(false);
    else if (widgetState == WidgetState::CLOSED)
        Open(false);
}

// Checks neither the lock nor the present state, so the caller must know that the hint may be
// shown.
void Hint_PuzzleWidgetBehaviour::Open(bool immediate) {
    if (isNew) {
        playUi("UI_positive");
        if (newIcon) newIcon->setActive(true);
        // Cleared here so that the mark and the sound come with one opening and are not repeated
        // by the next.
        isNew = false;
    }
    const HintsWindowController* window = HintsWindowController::instance.get();
    // The fold is animated only in an opened window; otherwise the entry jumps straight to its
    // open height.
    if (!immediate && window && window->opened)
        fold(true);
    else
        setOpenAtOnce(true);
}

void Hint_PuzzleWidgetBehaviour::Close(bool immediate) {
    if (immediate)
        setOpenAtOnce(false);
    else
        fold(false);
}

void Hint_PuzzleWidgetBehaviour::OnClickVideoForUnlock(bool fromWorld) {
    // Kept in a field because OnWatchedVideoForUnlock, which needs it later, takes no argument.
    unlockFromWorld = fromWorld;
    if (HintsManager* hints = HintsManager::instance.get()) hints->WatchVideoForUnlockPuzzle(*this);
}

void Hint_PuzzleWidgetBehaviour::OnWatchedVideoForUnlock() {
    // Recorded first, since OnSwitchState below asks the manager and would refuse a hint still
    // locked there.
    if (HintsManager* hints = HintsManager::instance.get()) hints->UnlockPuzzle(info.type);
    unlocked = true;
    if (videoButtonForUnlock) videoButtonForUnlock->setActive(false);
    if (engine::Image* bg = background.get()) bg->color = enabledBackground;
    // A request from the hint button has the window show the puzzle first. isNew is set before
    // that call, so that an opening made by the window finds it.
    if (unlockFromWorld) {
        isNew = true;
        if (HintsWindowController* window = HintsWindowController::instance.get())
            window->OnShowPuzzle(info.type);
        return; // the window opens this entry when it has centred it
    }
    // In this branch the mark and the sound are given right here; isNew is cleared so that Open
    // does not play the sound a second time.
    isNew = false;
    if (newIcon) newIcon->setActive(true);
    playUi("UI_positive");
    // Opens the entry if it is shut, as a tap on its header would.
    OnSwitchState();
}

void Hint_PuzzleWidgetBehaviour::describe(engine::Describe<Hint_PuzzleWidgetBehaviour>& d) {
    d.doc("a puzzle's entry in the hints window");
    d.field(ENGINE_MEMBER(description)).doc("the hint text, shown when open");
    d.field(ENGINE_MEMBER(videoButtonForUnlock)).doc("the button of the unlocking advert");
    d.field(ENGINE_MEMBER(background)).doc("the entry's background");
    d.field(ENGINE_MEMBER(enabledBackground)).doc("the background of an unlocked hint");
    d.field(ENGINE_MEMBER(disabledBackground)).doc("the background of a locked hint");
    d.field(ENGINE_MEMBER(items)).state().doc("the rows of the needed items");
    d.field(ENGINE_MEMBER(info)).state().doc("the puzzle described");
    d.field(ENGINE_MEMBER(newIcon)).doc("the mark of a hint just unlocked");
    d.field(ENGINE_MEMBER(completedIcon)).doc("the mark of a puzzle completed in this game");
    d.field(ENGINE_MEMBER(isNew)).state().doc("the next opening marks the hint new");
    d.field(ENGINE_MEMBER(completed)).state().doc("completed, as the last refresh saw it");
    d.field(ENGINE_MEMBER(unlocked)).state().doc("unlocked, as the last refresh saw it");
    d.field(ENGINE_MEMBER(unlockFromWorld)).state().doc("the unlock came from the hint button");
    // OnClickVideoForUnlock has two overloads; the signature picks the one without arguments.
    d.method<void()>(ENGINE_MEMBER(OnClickVideoForUnlock)).doc("the video button pressed");
    d.method(ENGINE_MEMBER(Open)).doc("opens the entry (true: at once)");
    d.method(ENGINE_MEMBER(Close)).doc("shuts the entry (true: at once)");
}

} // namespace game
