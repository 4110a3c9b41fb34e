// Sensibilidad: the look-sensitivity slider. Its value is the look controller's degrees per drag
// unit per second, stored under "sensibility" as soon as it changes.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Slider;
}

namespace game {

class Sensibilidad : public engine::Behaviour {
    ENGINE_COMPONENT(Sensibilidad, engine::Behaviour)
public:
    engine::Ref<engine::Slider> slider; // taken from this object at creation

    // The stored value (default: the middle of the slider's range) onto the slider and the look.
    void Initialize();
    // The slider's change handler: to the look controller, and stored at once.
    void AsignarValor();

    static void describe(engine::Describe<Sensibilidad>& d);

protected:
    void awake() override;
};

} // namespace game
