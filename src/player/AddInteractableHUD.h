// The marker components an element carries. AddInteractableHUD: one marker, made when the
// element starts (or is first enabled): an anchor object at an offset, registered with the item
// preview. AddMultipleInteractableHUD: several anchors for one element. AddHudCustomDrawDistance:
// the element's markers show within their own distance instead of the detection sphere's.
#pragma once

#include "engine/ui/Icons.h"
#include "player/InteractableHUD.h"
#include "player/ItemsInteractorPreview.h"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

class AddHudCustomDrawDistance : public engine::Component {
    ENGINE_COMPONENT(AddHudCustomDrawDistance, engine::Component)
public:
    float customDrawDistance = 2.0f;

    static void describe(engine::Describe<AddHudCustomDrawDistance>& d);
};

// One anchor for `element` under `parent`: named, with a kinematic body and a box.
InteractableHUD& crearAncla(Elemento& element, engine::Transform& parent, const glm::vec3& box);

class AddInteractableHUD : public engine::Behaviour {
    ENGINE_COMPONENT(AddInteractableHUD, engine::Behaviour)
public:
    engine::Ref<engine::Transform> addInteractableHUDParent; // the element itself when empty
    bool localOffset = true;
    glm::vec3 offset{0.0f};
    bool displayHUDSinceStart = true;
    engine::Icon icon = engine::Icon::Hand;
    glm::vec3 colliderSize{0.1f, 0.1f, 0.1f};
    bool needsInteractable = true;
    bool initialized = false;
    engine::Ref<InteractableHUD> interactableHUD;
    engine::Ref<ItemsInteractorPreview> itemsInteractorPreview;

    void Init();
    void SetSprite(engine::Icon newIcon);

    static void describe(engine::Describe<AddInteractableHUD>& d);

protected:
    // Made before the scene's preview has woken, the anchor waits for it (the preview makes
    // the waiting ones when it starts).
    void onEnable() override { Init(); }
    void start() override { Init(); }
};

class AddMultipleInteractableHUD : public engine::Behaviour {
    ENGINE_COMPONENT(AddMultipleInteractableHUD, engine::Behaviour)
public:
    struct HudParent {
        engine::Ref<engine::Transform> ParentTransform;
        glm::vec3 Offset{0.0f};

        using Self = HudParent;
        static void describe(engine::Describe<HudParent>& d) {
            d.doc("where one of the element's anchors goes");
            d.field(ENGINE_MEMBER(ParentTransform)).doc("the anchor's parent");
            d.field(ENGINE_MEMBER(Offset)).unit("m").doc("the anchor's offset from it");
        }
    };
    std::vector<HudParent> multipleHudParents;
    bool localOffset = true;
    bool needsInteractable = true;
    engine::Icon sprite = engine::Icon::Hand;
    engine::Ref<ItemsInteractorPreview> itemsInteractorPreview;
    std::vector<engine::Ref<InteractableHUD>> interactablesHUD;
    bool initialized = false;

    void Init();
    void SetSprite(engine::Icon newIcon);

    static void describe(engine::Describe<AddMultipleInteractableHUD>& d);

protected:
    void start() override;
};

} // namespace game
