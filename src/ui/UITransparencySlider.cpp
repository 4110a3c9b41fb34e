// The controls-transparency slider.
#include "ui/UITransparencySlider.h"

#include "engine/ui/UiComponents.h"
#include "game/GameSceneController.h"

namespace game {

// Copies the slider's value to the control canvas's alpha, and does nothing without a game scene
// controller or canvas.
void UITransparencySlider::OnValueChange() {
    GameSceneController* c = GameSceneController::instance.get();
    if (c && c->uiCanvas) c->uiCanvas->alpha = value();
}

} // namespace game
