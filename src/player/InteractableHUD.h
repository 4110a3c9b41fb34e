// InteractableHUD: the invisible anchor of one element's marker: a tiny box on the layer "HUD"
// that tells the item preview when it comes within the player's detection sphere and when it
// leaves it. InteractableHudCustomDrawDistance: an anchor whose element wants its own draw
// distance decides by straight-line distance instead of the sphere.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/ui/Icons.h"
#include "player/HUD.h"
#include "world/Elemento.h"

#include <glm/vec3.hpp>

namespace game {

class ItemsInteractorPreview;

class InteractableHUD : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(InteractableHUD, engine::Behaviour)
public:
    engine::Ref<engine::Transform> interactableTransform; // the point the icon is drawn over
    engine::Ref<HUD> Hud;
    engine::Icon Icon = engine::Icon::None;
    engine::Ref<Elemento> elemento;
    engine::Ref<engine::Collider> col;
    bool previewEnabled = true;
    bool needsInteractable = true;
    engine::Ref<ItemsInteractorPreview> interactionPreview;
    // The preview's last line cast to it: whether it reached it, and whether it still holds.
    bool lineaLibre = false;
    bool lineaConocida = false;

    bool Enabled() const { return previewEnabled; }
    void Initialize(ItemsInteractorPreview* preview, engine::Icon icon, Elemento* element,
                    bool localOffset, const glm::vec3& offset, bool displayHUDSinceStart,
                    bool needsInteraction);
    void SetSprite(engine::Icon icon, ItemsInteractorPreview* preview);
    void SetHUD(HUD* hud) { Hud = engine::Ref<HUD>(hud); }
    void ForceEnterInteractionZone();
    void ForceExitInteractionZone();

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::Describe<InteractableHUD>& d);

protected:
    void onDestroy() override;
};

class InteractableHudCustomDrawDistance : public engine::Behaviour {
    ENGINE_COMPONENT(InteractableHudCustomDrawDistance, engine::Behaviour)
public:
    float customDrawDistance = 2.0f;
    engine::Ref<InteractableHUD> myInteractableHUD;
    engine::Ref<engine::Transform> playerTransform;

    static void describe(engine::Describe<InteractableHudCustomDrawDistance>& d);

protected:
    void update() override;
};

} // namespace game
