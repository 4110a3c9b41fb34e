// ItemsInteractorPreview: the item preview. Interactive elements near the player are announced
// by small icons on the heads-up display over the element: each frame the preview places the
// icon of every anchor within range, fades it by distance, and hides it when the element is
// out of view, behind a wall, under the crosshair, in the hand, or when the player has no
// control (a cinematic). It stops for good when the game finishes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Icons.h"
#include "player/InteractableHUD.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class Jugador;
}
namespace engine {
class Camera;
}
namespace game {

class ItemsInteractorPreview : public engine::Behaviour {
    ENGINE_COMPONENT(ItemsInteractorPreview, engine::Behaviour)
public:
    static inline engine::Ref<ItemsInteractorPreview> instance;

    // The viewport margin: markers nearer the screen's edge than this are hidden.
    static constexpr float viewportMargin = 0.05f;
    static constexpr float iconSize = 64.0f; // canvas units
    // Frames between two line casts of one anchor (the anchors take turns).
    static constexpr std::uint32_t lineRefreshFrames = 3;

    bool canPreview = false;
    std::string checkCollisionLayer = "Default,Estatico,ElementoConColision,Elemento,HUD";
    engine::Icon defaultIcon = engine::Icon::Hand;
    engine::AnimationCurve opacityByDistance = engine::AnimationCurve::linear(0, 0.35f, 1, 1);
    float defaultPreviewDistance = 4.0f;
    engine::Ref<engine::Transform> hudsImage; // the parent of every icon widget
    engine::Ref<Jugador> player;
    engine::Ref<engine::SphereCollider> detectionCollider;
    std::vector<engine::Ref<InteractableHUD>> AllInteractableHuds;
    std::vector<engine::Ref<InteractableHUD>> CurrentInteractableHuds;
    std::function<void(InteractableHUD&)> OnAddInteractable;
    std::function<void(InteractableHUD&)> OnRemoveInteractable;

    float PreviewDistance() const;
    void SetPreviewDistance(float metres);
    void AddNewInteractable(InteractableHUD& anchor, engine::Icon icon);
    void RemoveInteractable(InteractableHUD& anchor);
    void Begin() { canPreview = true; }
    void Stop();
    // An anchor came within range, or left it.
    void OnEnter(InteractableHUD& anchor);
    void OnExit(InteractableHUD& anchor);
    // The per-frame pass over the anchors in range.
    void Preview();
    // Whether the anchor's marker would show this frame (the rules of the pass).
    bool Visible(const InteractableHUD& anchor) const;

    static void describe(engine::Describe<ItemsInteractorPreview>& d);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    HUD* crearWidget(engine::Icon icon);
    const engine::Camera* camara() const;
    // Every rule but the line of sight; `viewport` gets where the point falls.
    bool reglas(const InteractableHUD& anchor, const engine::Camera& cam,
                glm::vec2& viewport) const;
    bool lineaLibre(const InteractableHUD& anchor, const engine::Camera& cam) const;
    std::uint32_t pasadas_ = 0;
    engine::LayerMask mask_;
    engine::LayerMask castMask_; // mask_ without the anchors' own layer
};

} // namespace game
