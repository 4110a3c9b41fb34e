// Hint_ItemWidgetLocationBehaviour: a placement's row.
#include "hints/Hint_ItemWidgetLocationBehaviour.h"

#include "engine/data/Localization.h"
#include "engine/ui/Widgets.h"
#include "hints/Hint_ItemWidgetBehaviour.h"
#include "hints/HintsManager.h"

namespace game {

// Shows one placement of an item as hidden text until its location is unlocked, then as the
// place's name. Whether it is unlocked is not stored here but asked of the hints manager each
// time, with the item taken from the parent entry. A press on the video button passes the row to
// the manager, and OnWatchedVideoForUnlocLocation then records the unlock and redraws the row.
// Initialize has to come first, as it supplies the location and the parent.
void Hint_ItemWidgetLocationBehaviour::awake() {
    if (videoButton)
        if (auto* b = videoButton->getComponent<engine::Button>())
            b->onClick.addListener([this] { OnClickVideoForUnlock(); });
}

void Hint_ItemWidgetLocationBehaviour::Initialize(ITEM_LOCATION loc,
                                                  Hint_ItemWidgetBehaviour& item) {
    // Both are set before UpdateLanguage, whose call to unlocked() reads them.
    location = loc;
    parent = engine::Ref<Hint_ItemWidgetBehaviour>(&item);
    if (newIcon) newIcon->setActive(false);
    UpdateLanguage();
}

// Without a manager or a parent the answer is false, so the row stays hidden rather than giving
// the place away.
bool Hint_ItemWidgetLocationBehaviour::unlocked() const {
    const HintsManager* hints = HintsManager::instance.get();
    return hints && parent && hints->IsUnlocked(parent->info.item, location);
}

void Hint_ItemWidgetLocationBehaviour::UpdateLanguage() {
    const HintsManager* hints = HintsManager::instance.get();
    if (!locationTxt) return;
    locationTxt->text = unlocked() && hints
                            ? engine::Localization::translate(hints->GetItemLocationKey(location))
                            : hiddenText;
}

void Hint_ItemWidgetLocationBehaviour::UpdateVideoAvailable(bool videoAvailable) {
    engine::GameObject* video = videoButton.get();
    if (!video) return;
    video->setActive(!unlocked());
    // With no advert available the button of a locked row stays visible but cannot be pressed.
    if (auto* b = video->getComponent<engine::Button>()) b->interactable = videoAvailable;
}

void Hint_ItemWidgetLocationBehaviour::OnClickVideoForUnlock() {
    if (HintsManager* hints = HintsManager::instance.get())
        hints->WatchVideoForUnlockLocation(*this);
}

void Hint_ItemWidgetLocationBehaviour::OnWatchedVideoForUnlocLocation() {
    HintsManager* hints = HintsManager::instance.get();
    if (!hints || !parent) return;
    // The manager must know of the unlock before UpdateLanguage runs, or the row would be given
    // the hidden text again.
    hints->UnlockLocation(parent->info.item, location);
    if (videoButton) videoButton->setActive(false);
    UpdateLanguage();
    if (newIcon) newIcon->setActive(true);
    Hint_WidgetBehaviour::playUi("UI_positive");
}

void Hint_ItemWidgetLocationBehaviour::describe(
    engine::Describe<Hint_ItemWidgetLocationBehaviour>& d) {
    d.doc("a row of an item's entry: one placement, hidden until unlocked");
    d.field(ENGINE_MEMBER(location)).state().doc("where the placement lies");
    d.field(ENGINE_MEMBER(parent)).state().doc("the item's entry");
    d.field(ENGINE_MEMBER(locationTxt)).doc("the place's name, or ?????");
    d.field(ENGINE_MEMBER(videoButton)).doc("the button of the unlocking advert");
    d.field(ENGINE_MEMBER(newIcon)).doc("the mark of a location just unlocked");
    d.method(ENGINE_MEMBER(OnClickVideoForUnlock)).doc("the video button pressed");
    d.method(ENGINE_MEMBER(unlocked)).doc("whether the location is unlocked");
}

} // namespace game
