// InteractableHUD: an anchor's set-up and its range events.
#include "player/InteractableHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "player/ItemsInteractorPreview.h"

#include <glm/geometric.hpp>

namespace game {

// Ties one element's anchor to the item preview and turns range changes into the preview's OnEnter
// and OnExit. Initialize must run first, since it stores the preview that the range events and
// onDestroy use, and registering there gives the anchor its icon widget. After that either the
// trigger callbacks or the per-frame distance check of InteractableHudCustomDrawDistance report
// entering and leaving, never both for one anchor.
void InteractableHUD::Initialize(ItemsInteractorPreview* preview, engine::Icon icon,
                                 Elemento* element, bool localOffset, const glm::vec3& offset,
                                 bool displayHUDSinceStart, bool needsInteraction) {
    interactionPreview = engine::Ref<ItemsInteractorPreview>(preview);
    previewEnabled = displayHUDSinceStart;
    Icon = icon;
    elemento = engine::Ref<Elemento>(element);
    needsInteractable = needsInteraction;
    interactableTransform = engine::Ref<engine::Transform>(&transform());
    // Starting from the parent's origin keeps the offset from adding up if Initialize runs again.
    transform().setLocalPosition({0, 0, 0});
    // A local offset is scaled and then turned with the anchor: {0, 1, 0} under a scale of 2 and
    // no rotation moves it 2 up, while the other branch moves it 1 along the world axis.
    if (localOffset)
        transform().setPosition(transform().position() +
                                transform().rotation() * (offset * transform().lossyScale()));
    else
        transform().setPosition(transform().position() + offset);
    gameObject().setLayer(engine::Layers::nameToLayer("HUD"));
    col = engine::Ref<engine::Collider>(getComponent<engine::Collider>());
    if (preview) preview->AddNewInteractable(*this, icon);
}

// An existing widget just gets the new picture. Without one the anchor is registered afresh so
// that a widget is built, which also takes it off the in-range list until the next OnEnter.
void InteractableHUD::SetSprite(engine::Icon icon, ItemsInteractorPreview* preview) {
    Icon = icon;
    if (HUD* hud = Hud.get()) {
        if (engine::Image* image = hud->icon.get()) image->icon = icon;
        return;
    }
    if (!preview) return;
    preview->RemoveInteractable(*this);
    preview->AddNewInteractable(*this, icon);
}

void InteractableHUD::ForceEnterInteractionZone() {
    if (ItemsInteractorPreview* preview = interactionPreview.get()) preview->OnEnter(*this);
}

void InteractableHUD::ForceExitInteractionZone() {
    if (ItemsInteractorPreview* preview = interactionPreview.get()) preview->OnExit(*this);
}

// Solid colliders are ignored, so only trigger volumes count as the detection range.
void InteractableHUD::onTriggerEnter(engine::Collider& other) {
    // Anchors with their own draw distance decide by distance alone.
    if (other.isTrigger() && !getComponent<InteractableHudCustomDrawDistance>())
        ForceEnterInteractionZone();
}

void InteractableHUD::onTriggerExit(engine::Collider& other) {
    if (other.isTrigger() && !getComponent<InteractableHudCustomDrawDistance>())
        ForceExitInteractionZone();
}

// The widget is a separate object under the preview's parent, so it would outlive the anchor if it
// were not destroyed here. The anchor leaves both lists first.
void InteractableHUD::onDestroy() {
    if (ItemsInteractorPreview* preview = interactionPreview.get())
        preview->RemoveInteractable(*this);
    if (HUD* hud = Hud.get()) engine::destroy(&hud->gameObject());
}

void InteractableHUD::describe(engine::Describe<InteractableHUD>& d) {
    d.doc("the anchor of an element's marker on the heads-up display");
    d.field(ENGINE_MEMBER(interactableTransform)).state().doc("the point the icon is drawn over");
    d.field(ENGINE_MEMBER(Hud)).state().doc("its icon widget");
    d.field(ENGINE_MEMBER(Icon)).state().doc("its icon");
    d.field(ENGINE_MEMBER(elemento)).state().doc("the element it announces");
    d.field(ENGINE_MEMBER(col)).state().doc("its collider");
    d.field(ENGINE_MEMBER(previewEnabled)).doc("the marker may be shown");
    d.field(ENGINE_MEMBER(needsInteractable)).doc("kept for the element; the preview ignores it");
    d.field(ENGINE_MEMBER(interactionPreview)).state().doc("the item preview it registered with");
    d.method(ENGINE_MEMBER(ForceEnterInteractionZone)).doc("as if it came within range");
    d.method(ENGINE_MEMBER(ForceExitInteractionZone)).doc("as if it left the range");
}

// Reports the state every frame rather than on a change, which works because OnEnter and OnExit
// ignore repeats. The comparison is strict: with a distance of 2, a player at 1.9 is inside and
// one at exactly 2 is outside.
void InteractableHudCustomDrawDistance::update() {
    InteractableHUD* anchor = myInteractableHUD.get();
    const engine::Transform* player = playerTransform.get();
    if (!anchor || !player) return;
    if (glm::distance(player->position(), anchor->transform().position()) < customDrawDistance)
        anchor->ForceEnterInteractionZone();
    else
        anchor->ForceExitInteractionZone();
}

void InteractableHudCustomDrawDistance::describe(
    engine::Describe<InteractableHudCustomDrawDistance>& d) {
    d.doc("an anchor shown within its element's own draw distance, whatever the sphere says");
    d.field(ENGINE_MEMBER(customDrawDistance)).unit("m").range(0, std::nullopt).doc("the distance");
    d.field(ENGINE_MEMBER(myInteractableHUD)).state().doc("the anchor");
    d.field(ENGINE_MEMBER(playerTransform)).state().doc("the player");
}

} // namespace game
