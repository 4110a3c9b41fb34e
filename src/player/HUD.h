// HUD: one marker icon on the heads-up display. It fades in and out in 0.2 s when shown and
// hidden, and its opacity (the fade by distance) multiplies that.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiComponents.h"

namespace game {

class HUD : public engine::Behaviour {
    ENGINE_COMPONENT(HUD, engine::Behaviour)
public:
    static constexpr float fadeTime = 0.2f;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> textMesh;
    engine::Ref<engine::RectTransform> Transform; // taken at creation
    engine::Ref<engine::CanvasGroup> group;
    float opacidad = 1.0f;    // the fade by distance
    float visibilidad = 0.0f; // the show/hide fade, 0..1
    bool mostrado = false;

    void SetOpacity(float opacity);
    void Show();
    void Hide();
    // Where on the screen it stands: 0..1 of the view, y up.
    void Place(const glm::vec2& viewport);

    static void describe(engine::Describe<HUD>& d);

protected:
    void awake() override;
    void update() override;

private:
    void apply();
};

} // namespace game
