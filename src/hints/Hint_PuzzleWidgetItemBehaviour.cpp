// Hint_PuzzleWidgetItemBehaviour: an item-name row.
#include "hints/Hint_PuzzleWidgetItemBehaviour.h"

#include "engine/data/Localization.h"
#include "engine/ui/Widgets.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"

namespace game {

// Names one item in a puzzle's entry and, when tapped, asks the hints window to show that item.
// The row keeps only the item's id and looks the name up again through the manager whenever the
// language is refreshed.
void Hint_PuzzleWidgetItemBehaviour::awake() {
    if (auto* b = getComponent<engine::Button>())
        b->onClick.addListener([this] { OnClickShowItem(); });
}

// The item is stored first, as UpdateLanguage builds the name from it.
void Hint_PuzzleWidgetItemBehaviour::Initialize(PUZZLE_ITEM named) {
    item = named;
    UpdateLanguage();
}

// Without a manager there is no key to translate, so the old text stays.
void Hint_PuzzleWidgetItemBehaviour::UpdateLanguage() {
    const HintsManager* hints = HintsManager::instance.get();
    if (itemNameTxt && hints)
        itemNameTxt->text = engine::Localization::translate(hints->GetItemNameKey(item));
}

void Hint_PuzzleWidgetItemBehaviour::OnClickShowItem() {
    if (HintsWindowController* window = HintsWindowController::instance.get())
        window->OnShowItem(item);
}

void Hint_PuzzleWidgetItemBehaviour::describe(engine::Describe<Hint_PuzzleWidgetItemBehaviour>& d) {
    d.doc("a row of a puzzle's hint naming an item it needs");
    d.field("type", &Self::item).state().doc("the item named");
    d.field(ENGINE_MEMBER(itemNameTxt)).doc("the item's name");
    d.method(ENGINE_MEMBER(OnClickShowItem)).doc("shows the item on the items page");
}

} // namespace game
