// DesktopSettingSlider: a slider of the desktop settings (subtitle size, mouse and gamepad look
// speed, brightness); it shows the stored value and stores each change at once.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"

namespace game {

class DesktopSettingSlider : public engine::Behaviour {
    ENGINE_COMPONENT(DesktopSettingSlider, engine::Behaviour)
public:
    ENGINE_NESTED_ENUM(Setting, SUBTITLE_SIZE, LOOK_MOUSE, LOOK_PAD, BRIGHTNESS)
    Setting setting = Setting::LOOK_MOUSE;

    float Stored() const; // the setting's stored value
    void OnValueChanged(float value);

    static void describe(engine::Describe<DesktopSettingSlider>& d);

protected:
    void awake() override;
};

} // namespace game
