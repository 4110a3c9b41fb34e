// The desktop settings' sliders.
#include "ui/DesktopSettingSlider.h"

#include "ui/DesktopSettings.h"

namespace game {

void DesktopSettingSlider::awake() {
    if (auto* slider = getComponent<engine::Slider>()) {
        slider->setValueWithoutNotify(Stored());
        slider->onValueChanged.addListener([this](float v) { OnValueChanged(v); });
    }
}

float DesktopSettingSlider::Stored() const {
    switch (setting) {
    case Setting::SUBTITLE_SIZE:
        return DesktopSettings::subtitleScale();
    case Setting::LOOK_MOUSE:
        return DesktopSettings::mouseSensitivity();
    case Setting::LOOK_PAD:
        return DesktopSettings::padSensitivity();
    case Setting::BRIGHTNESS:
        return DesktopSettings::brightness();
    }
    return 1.0f;
}

void DesktopSettingSlider::OnValueChanged(float value) {
    switch (setting) {
    case Setting::SUBTITLE_SIZE:
        DesktopSettings::setSubtitleScale(value);
        break;
    case Setting::LOOK_MOUSE:
        DesktopSettings::setMouseSensitivity(value);
        break;
    case Setting::LOOK_PAD:
        DesktopSettings::setPadSensitivity(value);
        break;
    case Setting::BRIGHTNESS:
        DesktopSettings::setBrightness(value);
        break;
    }
}

void DesktopSettingSlider::describe(engine::Describe<DesktopSettingSlider>& d) {
    d.doc("a desktop settings slider, stored at each change");
    d.field(ENGINE_MEMBER(setting)).doc("the setting it moves");
    d.method(ENGINE_MEMBER(Stored)).doc("the setting's stored value");
    d.method(ENGINE_MEMBER(OnValueChanged)).doc("stores the slider's new value");
}

} // namespace game
