// The look-sensitivity slider.
#include "player/Sensibilidad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Widgets.h"
#include "ui/SimpleCamController.h"

namespace game {

// Keeps three copies of the look sensitivity in step: the slider, the look controller and the
// stored preference. Initialize carries the stored value to the slider and the look, while
// AsignarValor carries slider changes the other way, to the look and the store. Both find the
// slider through the same reference, which either entry point can fill in.
void Sensibilidad::awake() {
    if (!slider) slider = getComponent<engine::Slider>();
    if (engine::Slider* s = slider.get())
        s->onValueChanged.addListener([this](float) { AsignarValor(); });
}

void Sensibilidad::Initialize() {
    // Called while the pause window is still closed, before this has woken up.
    if (!slider) slider = getComponent<engine::Slider>();
    engine::Slider* s = slider.get();
    SKIP_IF(s == nullptr, "the sensitivity setting has no slider");
    // With nothing stored yet, a slider running from 2 to 10 would start at 6.
    const float value = engine::prefs().getFloat("sensibility", (s->minValue + s->maxValue) * 0.5f);
    s->setValue(value);
    // Set directly because the change listener may not be attached yet. Reading the slider back
    // gives the look the value the slider actually holds.
    if (SimpleCamController::instance) SimpleCamController::instance->sensivityValue = s->value();
}

void Sensibilidad::AsignarValor() {
    engine::Slider* s = slider.get();
    SKIP_IF(s == nullptr, "the sensitivity setting has no slider");
    if (SimpleCamController::instance) SimpleCamController::instance->sensivityValue = s->value();
    // Stored even when no look controller exists, so the choice is there for the next Initialize.
    engine::prefs().setFloat("sensibility", s->value());
}

void Sensibilidad::describe(engine::Describe<Sensibilidad>& d) {
    d.doc("the look-sensitivity slider, stored under \"sensibility\"");
    d.field(ENGINE_MEMBER(slider)).doc("the slider; null: the one on this object");
    d.method(ENGINE_MEMBER(Initialize)).doc("the stored value onto the slider and the look");
    d.method(ENGINE_MEMBER(AsignarValor)).doc("the slider's value to the look, stored at once");
}

} // namespace game
