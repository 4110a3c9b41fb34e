// The desktop settings' sliders.
#include "ui/DesktopSettingSlider.h"

#include "engine/render/RenderSettings.h"
#include "ui/DesktopSettings.h"

namespace game {

// Ties a slider to one DesktopSettings value. awake records the samples' designed colours, then
// shows the stored value on the slider and starts listening; later changes go through
// OnValueChanged to the matching setter. The colours must be recorded before showPreviews runs, as
// it computes from them. A null sample still gets an entry, which keeps both lists matched by
// index.
void DesktopSettingSlider::awake() {
    for (const engine::Ref<engine::Image>& image : previews)
        designed_.push_back(image ? image->color : engine::Color::black());
    if (setting == Setting::BRIGHTNESS) showPreviews(Stored());
    if (auto* slider = getComponent<engine::Slider>()) {
        // Set without notifying, so that opening the settings does not write the value back.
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
        // Reads the value back instead of using the parameter, because the setter clamps: a slider
        // value of 2.0 is previewed as 1.6, the brightness in force.
        showPreviews(DesktopSettings::brightness());
        break;
    }
}

// Starts from the designed colours each time, not from those on screen, so repeated slider moves
// do not add up. Alpha is kept. The second bound covers samples added to previews after awake,
// which have no recorded colour.
void DesktopSettingSlider::showPreviews(float brightness) {
    for (std::size_t i = 0; i < previews.size() && i < designed_.size(); ++i)
        if (engine::Image* image = previews[i].get()) {
            const engine::Color& c = designed_[i];
            image->color = {engine::brightened(c.r, brightness),
                            engine::brightened(c.g, brightness),
                            engine::brightened(c.b, brightness), c.a};
        }
}

void DesktopSettingSlider::describe(engine::Describe<DesktopSettingSlider>& d) {
    d.doc("a desktop settings slider, stored at each change");
    d.field(ENGINE_MEMBER(setting)).doc("the setting it moves");
    d.field(ENGINE_MEMBER(previews))
        .doc("grey samples shown as the picture's brightness makes them (brightness only)");
    d.method(ENGINE_MEMBER(Stored)).doc("the setting's stored value");
    d.method(ENGINE_MEMBER(OnValueChanged)).doc("stores the slider's new value");
}

} // namespace game
