// JoystickSlider: the joystick-size slider; the on-screen joystick's size is the scene's default
// size times the slider's value.
#pragma once

#include "ui/CustomSlider.h"

namespace game {

class JoystickSlider : public CustomSlider {
    ENGINE_COMPONENT(JoystickSlider, CustomSlider)
public:
    void OnValueChange() override;
};

} // namespace game
