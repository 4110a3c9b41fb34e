// DesktopSettingSlider: a slider of the desktop settings (subtitle size, mouse and gamepad look
// speed, brightness); it shows the stored value and stores each change at once. The brightness
// slider also shows its grey samples as the picture will look.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"

#include <vector>

namespace game {

class DesktopSettingSlider : public engine::Behaviour {
    ENGINE_COMPONENT(DesktopSettingSlider, engine::Behaviour)
public:
    ENGINE_NESTED_ENUM(Setting, SUBTITLE_SIZE, LOOK_MOUSE, LOOK_PAD, BRIGHTNESS)
    Setting setting = Setting::LOOK_MOUSE;
    // The brightness slider's grey samples: each shows its grey as the picture's last pass
    // makes it at the slider's value, so the player sees what the dark parts will look like.
    std::vector<engine::Ref<engine::Image>> previews;

    float Stored() const; // the setting's stored value
    void OnValueChanged(float value);

    static void describe(engine::Describe<DesktopSettingSlider>& d);

protected:
    void awake() override;

private:
    std::vector<engine::Color> designed_; // the samples' colours as the scene made them
    void showPreviews(float brightness);
};

} // namespace game
