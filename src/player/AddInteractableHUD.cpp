// The marker components: making the anchors of an element.
#include "player/AddInteractableHUD.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "player/ItemsInteractorPreview.h"
#include "player/Jugador.h"

namespace game {

// Builds the anchor objects behind an element's markers and hands them to the scene's item
// preview. Both marker components do this in Init, which needs the preview's instance, makes each
// anchor with crearAncla and then passes it the preview, icon, element and offset through
// Initialize. The initialized flag keeps a second call from making the anchors twice. The
// references kept to the anchors let SetSprite change icons later.
void AddHudCustomDrawDistance::describe(engine::Describe<AddHudCustomDrawDistance>& d) {
    d.doc("the element's markers show within this distance instead of the detection sphere's");
    d.field(ENGINE_MEMBER(customDrawDistance)).unit("m").range(0, std::nullopt).doc("the distance");
}

InteractableHUD& crearAncla(Elemento& element, engine::Transform& parent, const glm::vec3& box) {
    engine::GameObject& g = element.gameObject().scene().createObject(
        "HUDInteractableChild_" + element.gameObject().name(), &parent);
    // The batch lasts until the function returns, so the anchor wakes with its body, box and
    // InteractableHUD all in place, before the caller runs Initialize on it.
    engine::LifecycleBatch batch; // wakes once complete
    auto& body = g.addComponent<engine::Rigidbody>();
    // A kinematic body is not pushed by forces or contacts, so the anchor keeps its place under
    // its parent.
    body.setIsKinematic(true);
    body.setUseGravity(false);
    g.addComponent<engine::BoxCollider>().setSize(box);
    return g.addComponent<InteractableHUD>();
}

void AddInteractableHUD::Init() {
    // Leaves initialized unset when there is no preview yet, so a later call can still make the
    // anchor.
    if (initialized || !ItemsInteractorPreview::instance) return;
    Elemento* element = getComponent<Elemento>();
    SKIP_IF(!element, "a marker needs its element on the same object");
    initialized = true;
    itemsInteractorPreview = ItemsInteractorPreview::instance;
    engine::Transform& parent = addInteractableHUDParent ? *addInteractableHUDParent : transform();
    InteractableHUD& anchor = crearAncla(*element, parent, colliderSize);
    // The distance is set on the element but read from the anchor's own component, so it is copied
    // over here, before Initialize. The copy is made once: changing the element's value afterwards
    // does not reach the anchor.
    if (const auto* custom = getComponent<AddHudCustomDrawDistance>()) {
        auto& distance = anchor.gameObject().addComponent<InteractableHudCustomDrawDistance>();
        distance.customDrawDistance = custom->customDrawDistance;
        distance.myInteractableHUD = engine::Ref<InteractableHUD>(&anchor);
        // With no player found, playerTransform stays empty.
        if (const Jugador* player = Jugador::find())
            distance.playerTransform = engine::Ref<engine::Transform>(&player->transform());
    }
    anchor.Initialize(itemsInteractorPreview.get(), icon, element, localOffset, offset,
                      displayHUDSinceStart, needsInteractable);
    interactableHUD = engine::Ref<InteractableHUD>(&anchor);
}

void AddInteractableHUD::SetSprite(engine::Icon newIcon) {
    // Stored even when there is no anchor yet: Init passes this icon on, so a change made before
    // it still counts.
    icon = newIcon;
    if (InteractableHUD* anchor = interactableHUD.get())
        anchor->SetSprite(newIcon, itemsInteractorPreview.get());
}

void AddInteractableHUD::describe(engine::Describe<AddInteractableHUD>& d) {
    d.doc("gives its element a marker on the heads-up display");
    d.field(ENGINE_MEMBER(addInteractableHUDParent)).doc("where the anchor goes; the element's");
    d.field(ENGINE_MEMBER(localOffset)).doc("the offset is in the parent's own axes");
    d.field(ENGINE_MEMBER(offset)).unit("m").doc("the anchor's offset");
    d.field(ENGINE_MEMBER(displayHUDSinceStart)).doc("the marker may show from the start");
    d.field(ENGINE_MEMBER(icon)).doc("the marker's icon");
    d.field(ENGINE_MEMBER(colliderSize)).unit("m").doc("the anchor's box");
    d.field(ENGINE_MEMBER(needsInteractable)).doc("kept on the anchor for the element");
    d.field(ENGINE_MEMBER(initialized)).state().doc("its anchor is made");
    d.field(ENGINE_MEMBER(interactableHUD)).state().doc("the anchor made");
    d.field(ENGINE_MEMBER(itemsInteractorPreview)).state().doc("the scene's item preview");
}

void AddMultipleInteractableHUD::start() {
    Init();
}

void AddMultipleInteractableHUD::Init() {
    if (initialized || !ItemsInteractorPreview::instance) return;
    initialized = true;
    itemsInteractorPreview = ItemsInteractorPreview::instance;
    interactablesHUD.clear();
    Elemento* element = getComponent<Elemento>();
    SKIP_IF(!element, "markers need their element on the same object");
    ItemsInteractorPreview* preview = itemsInteractorPreview.get();
    // An empty list still gives one marker: an anchor on the element's own object, with no offset
    // and with the preview's default icon instead of sprite.
    if (multipleHudParents.empty()) {
        InteractableHUD& anchor = crearAncla(*element, transform(), {0.1f, 0.1f, 0.1f});
        anchor.Initialize(preview, preview ? preview->defaultIcon : sprite, element, localOffset,
                          {0, 0, 0}, true, needsInteractable);
        interactablesHUD.emplace_back(&anchor);
        return;
    }
    // One anchor per entry, even when two entries share a parent. With three entries, one of them
    // without a ParentTransform, three anchors are made and that one goes under this object.
    for (const HudParent& entry : multipleHudParents) {
        engine::Transform& parent = entry.ParentTransform ? *entry.ParentTransform : transform();
        InteractableHUD& anchor = crearAncla(*element, parent, {0.1f, 0.1f, 0.1f});
        // The fixed true stands where AddInteractableHUD passes displayHUDSinceStart, so these
        // markers have no such setting of their own.
        anchor.Initialize(preview, sprite, element, localOffset, entry.Offset, true,
                          needsInteractable);
        interactablesHUD.emplace_back(&anchor);
    }
}

void AddMultipleInteractableHUD::SetSprite(engine::Icon newIcon) {
    sprite = newIcon;
    // Gives every anchor the same icon; a reference that no longer leads to an anchor is skipped.
    for (const auto& ref : interactablesHUD)
        if (InteractableHUD* anchor = ref.get())
            anchor->SetSprite(newIcon, itemsInteractorPreview.get());
}

void AddMultipleInteractableHUD::describe(engine::Describe<AddMultipleInteractableHUD>& d) {
    d.doc("gives its element several markers on the heads-up display");
    d.field(ENGINE_MEMBER(multipleHudParents)).doc("where each anchor goes");
    d.field(ENGINE_MEMBER(localOffset)).doc("the offsets are in the parents' own axes");
    d.field(ENGINE_MEMBER(needsInteractable)).doc("kept on the anchors for the element");
    d.field(ENGINE_MEMBER(sprite)).doc("the markers' icon");
    d.field(ENGINE_MEMBER(itemsInteractorPreview)).state().doc("the scene's item preview");
    d.field(ENGINE_MEMBER(interactablesHUD)).state().doc("the anchors made");
    d.field(ENGINE_MEMBER(initialized)).state().doc("its anchors are made");
}

} // namespace game
