// UITransparencySlider: the controls-transparency slider; its value is the opacity of the game
// scene's on-screen controls.
#pragma once

#include "ui/CustomSlider.h"

namespace game {

class UITransparencySlider : public CustomSlider {
    ENGINE_COMPONENT(UITransparencySlider, CustomSlider)
public:
    void OnValueChange() override;
};

} // namespace game
