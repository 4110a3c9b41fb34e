// The look-sensitivity slider.
#include "player/Sensibilidad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Widgets.h"
#include "ui/SimpleCamController.h"

namespace game {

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
    const float value = engine::prefs().getFloat("sensibility", (s->minValue + s->maxValue) * 0.5f);
    s->setValue(value);
    if (SimpleCamController::instance) SimpleCamController::instance->sensivityValue = s->value();
}

void Sensibilidad::AsignarValor() {
    engine::Slider* s = slider.get();
    SKIP_IF(s == nullptr, "the sensitivity setting has no slider");
    if (SimpleCamController::instance) SimpleCamController::instance->sensivityValue = s->value();
    engine::prefs().setFloat("sensibility", s->value());
}

void Sensibilidad::fields(engine::FieldVisitor& v) {
    Base::fields(v);
    v("slider", slider);
}

void Sensibilidad::methods(engine::MethodRegistry& m) {
    Base::methods(m);
    m.add("Initialize", &Sensibilidad::Initialize);
    m.add("AsignarValor", &Sensibilidad::AsignarValor);
}

} // namespace game
