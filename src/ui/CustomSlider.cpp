// Stored settings sliders.
#include "ui/CustomSlider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Widgets.h"

namespace game {

// Turns to the slider on the same object when mSlider is not set. It can still be null, so callers
// check.
engine::Slider* CustomSlider::slider() const {
    return mSlider ? mSlider.get() : getComponent<engine::Slider>();
}

float CustomSlider::value() const {
    const engine::Slider* s = slider();
    return s ? s->value() : defaultValue;
}

// Connects the slider's change event to OnValueChanged, which updates isEnabled, then runs the
// OnValueChange hook, then dims the graphics. Initialize brings the stored value in through the
// same path. Changes are applied at once but stored only when OnSaveChanges is called.
void CustomSlider::awake() {
    if (engine::Slider* s = slider())
        listener_ = s->onValueChanged.addListener([this](float) { OnValueChanged(); });
}

// The slider may sit on another object and outlive this one, and its listener holds this pointer.
// A listener_ of 0 means none was added.
void CustomSlider::onDestroy() {
    if (engine::Slider* s = slider(); s && listener_) s->onValueChanged.removeListener(listener_);
}

void CustomSlider::Initialize() {
    engine::Slider* s = slider();
    SKIP_IF(s == nullptr, "the settings slider has no slider");
    s->setValue(engine::prefs().getFloat(pprefName, defaultValue));
    // Called explicitly so the value is applied whether or not setValue raised the change event.
    OnValueChanged();
}

// With canDisable and a range of 0 to 1, 0 switches the setting off, and 0.4 or 1 switches it on.
// Between the ends, a value of zero or below leaves isEnabled as it was, which matters for ranges
// that reach below zero.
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
    // Runs after isEnabled is settled, so an override can rely on it.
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
    d.doc("a settings slider whose value is stored under its own key");
    d.field(ENGINE_MEMBER(mSlider)).doc("the slider; null: the one on this object");
    d.field(ENGINE_MEMBER(pprefName)).doc("the key the value is stored under");
    d.field(ENGINE_MEMBER(mGraphics)).doc("dimmed to half opacity while the setting is off");
    d.field(ENGINE_MEMBER(defaultValue)).doc("the value when nothing is stored");
    d.field(ENGINE_MEMBER(isEnabled)).state().doc("the setting is on");
    d.field(ENGINE_MEMBER(canDisable)).doc("the ends of the range switch the setting off and on");
    d.method(ENGINE_MEMBER(Initialize)).doc("the stored value (or the default) onto the slider");
    d.method(ENGINE_MEMBER(OnValueChanged)).doc("applies the slider's value");
    d.method(ENGINE_MEMBER(OnSaveChanges)).doc("stores the slider's value");
}

// Reports the empty key as a warning in addition to the base class's own, since OnSaveChanges
// stores nothing without one.
std::vector<std::string> CustomSlider::validate() const {
    std::vector<std::string> warnings = Base::validate();
    if (pprefName.empty()) warnings.push_back("pprefName is not set");
    return warnings;
}

} // namespace game
