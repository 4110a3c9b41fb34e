// The joystick-size slider.
#include "player/JoystickSlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"
#include "game/GameSceneController.h"

namespace game {

// Sizes the on-screen joystick from the default size, not the current one, so repeated changes
// never compound; without a joystick nothing happens.
void JoystickSlider::OnValueChange() {
    GameSceneController* c = GameSceneController::instance.get();
    if (!c || !c->joystickUI) return;
    if (auto* r = c->joystickUI->getComponent<engine::RectTransform>())
        r->sizeDelta = c->defaultJoystickSize * value();
}

} // namespace game
