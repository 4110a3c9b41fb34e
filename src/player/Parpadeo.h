// Parpadeo: the eyelid effect of waking up: the eyelid overlay opens over about 5.3 s.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class Jugador;

class Parpadeo : public engine::Behaviour {
    ENGINE_COMPONENT(Parpadeo, engine::Behaviour)
public:
    static constexpr float kDuration = 5.33333f; // seconds of the eyelid animation

    engine::Ref<Jugador> jugador;           // found in the scene at creation
    engine::Ref<engine::Animator> animator; // plays "Parpado2"; null: the overlay's animator

    // Starts the wake-up routine; the handle lets a caller wait for its end.
    engine::RoutineHandle Parpadeo2();

    static void describe(engine::Describe<Parpadeo>& d);

protected:
    void awake() override;

private:
    engine::Routine blink();
    // The call by name: a routine handle is no reflected value.
    void startBlink() { Parpadeo2(); }
};

} // namespace game
