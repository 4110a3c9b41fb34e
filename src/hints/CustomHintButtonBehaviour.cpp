// CustomHintButtonBehaviour: pointing the hint button and its tap.
#include "hints/CustomHintButtonBehaviour.h"

#include "engine/data/Localization.h"
#include "engine/ui/Widgets.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "puzzles/PuzzleTriggerBehaviour.h"

namespace game {

// Points one button at a puzzle and chooses what a tap does. Init stores the puzzle's type and
// sets the label and icon; OnClick then opens that puzzle in the hints window if it is unlocked,
// or else asks its entry there for the advert. The lock is read from HintsManager both times, so
// the icon shows the state at Init while the tap follows the current one.
void CustomHintButtonBehaviour::awake() {
    if (auto* b = getComponent<engine::Button>()) b->onClick.addListener([this] { OnClick(); });
}

void CustomHintButtonBehaviour::Init(const PuzzleTriggerBehaviour& zone) {
    const HintsManager* hints = HintsManager::instance.get();
    const PuzzleInfo* info = hints ? hints->puzzleInfo(zone.puzzle) : nullptr;
    // Without a manager or an entry for the zone's puzzle, the button keeps its previous puzzle,
    // label and icon.
    if (info) Init(*info);
}

void CustomHintButtonBehaviour::Init(const PuzzleInfo& puzzle) {
    // The casts give the references one common pointer type for the list; unset ones become null
    // and are skipped.
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(img.get()), static_cast<engine::Graphic*>(text.get()),
          static_cast<engine::Graphic*>(title_text.get())})
        if (g) g->setEnabled(true);
    puzzleType = puzzle.type;
    if (text) text->text = engine::Localization::translate(puzzle.puzzle_name_key);
    const HintsManager* hints = HintsManager::instance.get();
    // A missing manager counts as locked, so the video icon is shown.
    const bool unlocked = hints && hints->IsUnlocked(puzzleType);
    if (img) img->icon = unlocked ? withoutVideoIcon : videoIcon;
}

void CustomHintButtonBehaviour::OnClick() {
    const HintsManager* hints = HintsManager::instance.get();
    if (hints && hints->IsUnlocked(puzzleType)) {
        if (HintsWindowController* window = HintsWindowController::instance.get())
            window->OnShowPuzzle(puzzleType);
        // Returns even when no window was found, so that an unlocked puzzle does not lead to an
        // advert.
        return;
    }
    OnUnlockPuzzleWithVideo();
}

void CustomHintButtonBehaviour::OnUnlockPuzzleWithVideo() {
    // The request does not wait for an advert to be ready: one that is not watched grants
    // nothing.
    const HintsWindowController* window = HintsWindowController::instance.get();
    if (Hint_PuzzleWidgetBehaviour* entry = window ? window->puzzleEntry(puzzleType) : nullptr)
        entry->OnClickVideoForUnlock(true);
}

void CustomHintButtonBehaviour::describe(engine::Describe<CustomHintButtonBehaviour>& d) {
    d.doc("the display's contextual hint button");
    d.field(ENGINE_MEMBER(text)).doc("the puzzle's name");
    d.field(ENGINE_MEMBER(title_text)).doc("the button's title, as the scene sets it");
    d.field(ENGINE_MEMBER(img)).doc("the button's icon");
    d.field(ENGINE_MEMBER(videoIcon)).doc("the icon while the hint is locked");
    d.field(ENGINE_MEMBER(withoutVideoIcon)).doc("the icon once it is unlocked");
    d.field(ENGINE_MEMBER(puzzleType)).state().doc("the puzzle spoken of");
    d.method(ENGINE_MEMBER(OnClick)).doc("the button tapped");
}

} // namespace game
