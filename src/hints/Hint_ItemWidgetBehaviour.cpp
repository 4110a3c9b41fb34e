// Hint_ItemWidgetBehaviour: an item's entry and its booster switch.
#include "hints/Hint_ItemWidgetBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/data/Localization.h"
#include "engine/ui/Widgets.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "hints/LocationBoosterBehaviour.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzlesManager.h"

#include <fmt/format.h>

namespace game {
namespace {

// The placement of `item` the registry kept in this game, or null.
ItemLocationBehaviour* placedInThisGame(PUZZLE_ITEM item) {
    // With no registry the class takes it that no game is running, so no item counts as placed.
    const PuzzlesManager* registry = PuzzlesManager::instance.get();
    if (!registry) return nullptr;
    // Empty refs in the list are skipped before their data is read. The first match is returned,
    // so a second placement of the same item would not be looked at.
    for (const engine::Ref<ItemLocationBehaviour>& p : registry->currentGameItems)
        if (p && p->data.item == item) return p.get();
    return nullptr;
}

} // namespace

// The value is rounded, not cut: 7.96 gives "8.0m" and 12.34 gives "12.3m".
std::string Hint_ItemWidgetBehaviour::formatDistance(float metres) {
    return fmt::format("{:.1f}m", metres);
}

// The base awake must still run, since it wires the header's tap to OnSwitchState; without it the
// entry could not be folded by hand.
void Hint_ItemWidgetBehaviour::awake() {
    Hint_WidgetBehaviour::awake();
    if (videoForBoosterButton)
        if (auto* b = videoForBoosterButton->getComponent<engine::Button>())
            b->onClick.addListener([this] { OnClickVideoForUnlock(); });
    if (boosterSwitch)
        if (auto* b = boosterSwitch->getComponent<engine::Button>())
            b->onClick.addListener([this] { OnClickBoosterSwitch(); });
}

void Hint_ItemWidgetBehaviour::Initialize(const ItemInfo& item,
                                          const engine::GameObject* rowTemplate) {
    // Set before the rows are made, because each row's Initialize refreshes its text and for that
    // reads info.item through its parent.
    info = item;
    items.clear();
    engine::GameObject* container = itemLocationsContainer.get();
    if (rowTemplate && container) {
        for (const ITEM_LOCATION loc : info.locations) {
            if (loc == ITEM_LOCATION::NO_LOCATION) continue; // nothing to unlock there
            engine::GameObject& row = engine::instantiate(*rowTemplate, &container->transform());
            row.setActive(true);
            row.transform().setLocalScale({1, 1, 1});
            // A template without the row behaviour still leaves its copy in the container, but it
            // is not listed in items and so adds no height.
            if (auto* r = row.getComponent<Hint_ItemWidgetLocationBehaviour>()) {
                r->Initialize(loc, *this);
                items.emplace_back(r);
            }
        }
    }
    // An entry without rows cannot be opened, so it shows no fold icon either.
    if (openCloseIcon) openCloseIcon->setActive(!items.empty());
    // The open height grows with the rows: with an openedSize of 100 and an itemSize of 40, three
    // rows would give 220.
    totalOpenedSize = openedSize + itemSize * static_cast<float>(items.size());
    // Close does nothing on an entry already CLOSED, so the state is set to OPENED first;
    // otherwise the shut height and the hidden content might never be applied.
    widgetState = WidgetState::OPENED;
    Close(true);
}

// The title needs the manager for its key and keeps its old text without one. The rows decide for
// themselves between the place's name and the hidden text.
void Hint_ItemWidgetBehaviour::UpdateLanguage() {
    const HintsManager* hints = HintsManager::instance.get();
    if (title && hints)
        title->text = engine::Localization::translate(hints->GetItemNameKey(info.item));
    for (const engine::Ref<Hint_ItemWidgetLocationBehaviour>& row : items)
        if (row) row->UpdateLanguage();
}

// Refreshes what is on show from the registry and from info. Without a registry each item is
// listed but has no booster part; with one, only an item placed in this game is shown, together
// with its booster part.
void Hint_ItemWidgetBehaviour::UpdateItem(bool videoAvailable) {
    const bool inGame = PuzzlesManager::instance.get() != nullptr;
    const bool placed = placedInThisGame(info.item) != nullptr;
    gameObject().setActive(!inGame || placed);
    boosterShown = inGame && placed;
    if (locationBoosterContent) locationBoosterContent->setActive(boosterShown);
    // The switch and the advert button take turns: before the unlock only the button can show,
    // after it only the switch.
    if (boosterSwitch) boosterSwitch->setActive(info.boosterUnlockedWithVideo);
    if (engine::GameObject* video = videoForBoosterButton.get()) {
        video->setActive(boosterShown && !info.boosterUnlockedWithVideo);
        if (auto* b = video->getComponent<engine::Button>()) b->interactable = videoAvailable;
    }
    if (distanceWidget) distanceWidget->gameObject().setActive(info.boosterEnabled);
    // Comes after the booster part has been shown, because it may hide that part again when the
    // item is already taken.
    if (inGame) UpdateBoosterUI();
    for (const engine::Ref<Hint_ItemWidgetLocationBehaviour>& row : items)
        if (row) row->UpdateVideoAvailable(videoAvailable);
}

// Brings the distance and the booster part up to date, both from UpdateItem and after each
// switching. The text is written only while the booster is on and the registry has a booster
// object; otherwise it keeps its last value.
void Hint_ItemWidgetBehaviour::UpdateBoosterUI() {
    if (engine::Text* distance = distanceWidget.get()) {
        distance->gameObject().setActive(info.boosterEnabled);
        const PuzzlesManager* registry = PuzzlesManager::instance.get();
        const LocationBoosterBehaviour* booster = registry ? registry->booster.get() : nullptr;
        if (info.boosterEnabled && booster)
            distance->text = formatDistance(booster->currentDistance);
    }
    // The item has been taken: nothing left to guide to.
    const ItemLocationBehaviour* placement = placedInThisGame(info.item);
    // Taken means that the placement's own object is switched off. activeSelf ignores the parents,
    // so a placement under a hidden parent still counts as there to be found.
    if (placement && !placement->gameObject().activeSelf()) {
        info.boosterEnabled = false;
        boosterShown = false;
        if (locationBoosterContent) locationBoosterContent->setActive(false);
    }
}

// A tap during a fold is ignored, as OPENNING and CLOSING match neither branch.
void Hint_ItemWidgetBehaviour::OnSwitchState() {
    if (widgetState == WidgetState::OPENED)
        Close(false);
    else if (widgetState == WidgetState::CLOSED && !items.empty())
        Open(false);
}

// Only a fully open entry, or one without rows, is turned away. An entry still CLOSING passes, and
// its fold is reversed from the height it has reached.
void Hint_ItemWidgetBehaviour::Open(bool immediate) {
    if (widgetState == WidgetState::OPENED || items.empty()) return;
    if (immediate)
        setOpenAtOnce(true);
    else
        fold(true);
}

// The counterpart of Open: an entry still OPENNING is turned round, a shut one is left alone.
void Hint_ItemWidgetBehaviour::Close(bool immediate) {
    if (widgetState == WidgetState::CLOSED) return;
    if (immediate)
        setOpenAtOnce(false);
    else
        fold(false);
}

// Hands this entry to the window, so the request carries the item it is for. The unlock itself is
// done in OnWatchedVideoForBooster.
void Hint_ItemWidgetBehaviour::OnClickVideoForUnlock() {
    if (HintsWindowController* window = HintsWindowController::instance.get())
        window->WatchVideoForUnlockBoster(*this);
}

void Hint_ItemWidgetBehaviour::OnWatchedVideoForBooster() {
    if (videoForBoosterButton) videoForBoosterButton->setActive(false);
    if (boosterSwitch) boosterSwitch->setActive(true);
    info.boosterUnlockedWithVideo = true;
    // This is a toggle, so a booster that is off at this point goes on at once, and the player
    // needs no second tap.
    OnClickBoosterSwitch();
}

void Hint_ItemWidgetBehaviour::OnClickBoosterSwitch() {
    if (info.boosterEnabled)
        OnDisableBooster(true);
    else
        OnEnableBooster();
    playUi("UI_switch");
}

// Changes the look only; the flag and the registry are left to the callers. A switch without an
// Image is still mirrored.
void Hint_ItemWidgetBehaviour::setSwitchLook(bool on) {
    engine::GameObject* s = boosterSwitch.get();
    if (!s) return;
    // Off is the same switch seen in a mirror.
    s->transform().setLocalScale({on ? 1.0f : -1.0f, 1.0f, 1.0f});
    if (auto* image = s->getComponent<engine::Image>())
        image->icon = on ? enabledSwitchIcon : disabledSwitchIcon;
}

// The flag and the registry come before UpdateBoosterUI, which reads the flag to show the distance
// and the registry's booster to fill it in.
void Hint_ItemWidgetBehaviour::OnEnableBooster() {
    info.boosterEnabled = true;
    setSwitchLook(true);
    if (PuzzlesManager* registry = PuzzlesManager::instance.get())
        registry->OnEnableItemBooster(info.item);
    UpdateBoosterUI();
}

// With fromSwitch false the registry is not told, and only this entry's flag, switch and distance
// change.
void Hint_ItemWidgetBehaviour::OnDisableBooster(bool fromSwitch) {
    info.boosterEnabled = false;
    setSwitchLook(false);
    if (fromSwitch)
        if (PuzzlesManager* registry = PuzzlesManager::instance.get())
            registry->OnDisableItemBooster();
    UpdateBoosterUI();
}

// The fields marked state() are those this class writes while running; the others are set up from
// outside and only read here.
void Hint_ItemWidgetBehaviour::describe(engine::Describe<Hint_ItemWidgetBehaviour>& d) {
    d.doc("an item's entry in the hints window, with its location booster");
    d.field(ENGINE_MEMBER(locationBoosterContent)).doc("the booster part, shown in the game");
    d.field(ENGINE_MEMBER(videoForBoosterButton)).doc("the button of the booster's advert");
    d.field(ENGINE_MEMBER(boosterSwitch)).doc("switches the booster on and off");
    d.field(ENGINE_MEMBER(enabledSwitchIcon)).doc("the switch's icon when on");
    d.field(ENGINE_MEMBER(disabledSwitchIcon)).doc("the switch's icon when off");
    d.field(ENGINE_MEMBER(distanceWidget)).doc("the live distance while the booster is on");
    d.field(ENGINE_MEMBER(items)).state().doc("the rows of the placements");
    d.field(ENGINE_MEMBER(info)).state().doc("the item and its booster's state");
    d.field(ENGINE_MEMBER(boosterShown)).state().doc("the booster part is on show");
    d.method(ENGINE_MEMBER(OnClickVideoForUnlock)).doc("the booster's video button pressed");
    d.method(ENGINE_MEMBER(OnClickBoosterSwitch)).doc("the booster's switch tapped");
    d.method(ENGINE_MEMBER(Open)).doc("opens the entry (true: at once)");
    d.method(ENGINE_MEMBER(Close)).doc("shuts the entry (true: at once)");
}

} // namespace game
