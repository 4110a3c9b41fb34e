// LocationBoosterBehaviour: starting, measuring and stopping the booster.
#include "hints/LocationBoosterBehaviour.h"

#include "engine/data/Localization.h"
#include "engine/ui/Widgets.h"
#include "hints/Hint_ItemWidgetBehaviour.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "player/Jugador.h"
#include "puzzles/ItemLocationBehaviour.h"

#include <glm/geometric.hpp>

namespace game {

// Guides the player to one placement, showing its item's name and a distance that is measured
// again and again. OnEnableBooster stores the target and starts guiding(), which shows the display
// and loops while isEnabled holds. OnDisableBooster ends that loop, hides the display and tells
// the item's entry in the hints window; reaching the target goes through the same stop. A click on
// the display opens the window at the guided item.
void LocationBoosterBehaviour::awake() {
    showDisplay(false);
}

// Switches the components one by one and leaves the objects' active state alone. Each reference
// may be empty and is then skipped.
void LocationBoosterBehaviour::showDisplay(bool shown) {
    if (engine::Text* t = itemNameTxt.get()) t->setEnabled(shown);
    if (engine::Text* t = distanceText.get()) t->setEnabled(shown);
    if (engine::Image* i = icon.get()) i->setEnabled(shown);
    // The control's own background and touch follow it.
    if (engine::GameObject* g = display.get()) {
        if (auto* image = g->getComponent<engine::Image>()) image->setEnabled(shown);
        if (auto* button = g->getComponent<engine::Button>()) button->interactable = shown;
    }
}

void LocationBoosterBehaviour::OnEnableBooster(ItemLocationBehaviour* item) {
    if (!item) return; // the item is not in this game
    isEnabled = true;
    currentTarget = engine::Ref<ItemLocationBehaviour>(item);
    player = engine::Ref<Jugador>(Jugador::find());
    // A second start must end the first routine: both loops would test the same isEnabled flag, so
    // the old one would run on beside the new one.
    if (routine_) stopRoutine(routine_);
    routine_ = startRoutine(guiding());
}

engine::Routine LocationBoosterBehaviour::guiding() {
    if (!currentTarget) co_return;
    const HintsManager* hints = HintsManager::instance.get();
    if (engine::Text* t = itemNameTxt.get())
        t->text =
            hints ? engine::Localization::translate(hints->GetItemNameKey(currentTarget->data.item))
                  : std::string();
    showDisplay(true);
    targetPosition = currentTarget->gameObject().transform().position();
    while (isEnabled) {
        // Without a player the pass measures nothing and the last distance stays on the display,
        // while the loop goes on.
        if (const Jugador* p = player.get()) {
            currentDistance = glm::distance(p->transform().position(), targetPosition);
            if (engine::Text* t = distanceText.get())
                t->text = Hint_ItemWidgetBehaviour::formatDistance(currentDistance);
        }
        co_await engine::wait(kMeasureSeconds);
    }
}

void LocationBoosterBehaviour::OnDisableBooster() {
    isEnabled = false;
    if (routine_) stopRoutine(routine_);
    routine_ = {};
    showDisplay(false);
    // The entry is looked up by the target's item, so currentTarget must still be set here and is
    // cleared only afterwards.
    if (currentTarget)
        if (HintsWindowController* window = HintsWindowController::instance.get())
            if (Hint_ItemWidgetBehaviour* entry = window->itemEntry(currentTarget->data.item))
                entry->OnDisableBooster(false);
    currentTarget = {};
}

void LocationBoosterBehaviour::OnReachTarget(ItemLocationBehaviour& item) {
    // Compares the placement itself, not its item: another placement of the same item does not
    // stop the booster.
    if (currentTarget.get() == &item) OnDisableBooster();
}

void LocationBoosterBehaviour::OnClickBoosterUI() {
    if (!isEnabled || !currentTarget) return;
    if (HintsWindowController* window = HintsWindowController::instance.get())
        window->OnShowItem(currentTarget->data.item);
}

void LocationBoosterBehaviour::describe(engine::Describe<LocationBoosterBehaviour>& d) {
    d.doc("the location booster: the distance to one item's placement on the display");
    d.field(ENGINE_MEMBER(currentTarget)).state().doc("the placement guided to");
    d.field(ENGINE_MEMBER(display)).doc("the display's booster control");
    d.field(ENGINE_MEMBER(itemNameTxt)).doc("the item's name on the display");
    d.field(ENGINE_MEMBER(distanceText)).doc("the distance on the display");
    d.field(ENGINE_MEMBER(icon)).doc("the booster's icon on the display");
    d.field(ENGINE_MEMBER(currentDistance)).state().unit("m").doc("the last distance measured");
    d.field(ENGINE_MEMBER(player)).state().doc("the player measured from");
    d.field(ENGINE_MEMBER(isEnabled)).state().doc("the booster is running");
    d.field(ENGINE_MEMBER(targetPosition)).state().unit("m").doc("where the placement lies");
    d.method(ENGINE_MEMBER(OnDisableBooster)).doc("stops the booster");
    d.method(ENGINE_MEMBER(OnClickBoosterUI)).doc("the display tapped: shows the item");
}

} // namespace game
