// Stored settings sliders.
#include "ui/CustomSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Widgets.h"

namespace game {

engine::Slider* CustomSlider::slider() const {
    return mSlider ? mSlider.get() : getComponent<engine::Slider>();
}

float CustomSlider::value() const {
    const engine::Slider* s = slider();
    return s ? s->value() : defaultValue;
}

void CustomSlider::awake() {
    if (engine::Slider* s = slider())
        listener_ = s->onValueChanged.addListener([this](float) { OnValueChanged(); });
}

void CustomSlider::onDestroy() {
    if (engine::Slider* s = slider(); s && listener_) s->onValueChanged.removeListener(listener_);
}

void CustomSlider::Initialize() {
    engine::Slider* s = slider();
    SKIP_IF(s == nullptr, "the settings slider has no slider");
    s->setValue(engine::prefs().getFloat(pprefName, defaultValue));
    OnValueChanged();
}

void CustomSlider::OnValueChanged() {
    if (canDisable) {
        const engine::Slider* s = slider();
        const float v = value();
        if (s && v <= s->minValue)
            OnMinimumValueReached();
        else if (s && v >= s->maxValue)
            OnMaximumValueReached();
        else if (v > 0.0f)
            isEnabled = true;
    }
    OnValueChange();
    updateGraphics();
}

void CustomSlider::updateGraphics() {
    if (engine::CanvasGroup* g = mGraphics.get()) g->alpha = isEnabled ? 1.0f : 0.5f;
}

void CustomSlider::OnSaveChanges() {
    SKIP_IF(pprefName.empty(), "the settings slider has no key to store under");
    engine::prefs().setFloat(pprefName, value());
}

void CustomSlider::describe(engine::Describe<CustomSlider>& d) {
    d.field(ENGINE_MEMBER(mSlider));
    d.field(ENGINE_MEMBER(pprefName));
    d.field(ENGINE_MEMBER(mGraphics));
    d.field(ENGINE_MEMBER(defaultValue));
    d.field(ENGINE_MEMBER(isEnabled));
    d.field(ENGINE_MEMBER(canDisable));
    d.method(ENGINE_MEMBER(Initialize));
    d.method(ENGINE_MEMBER(OnValueChanged));
    d.method(ENGINE_MEMBER(OnSaveChanges));
}


} // namespace game
