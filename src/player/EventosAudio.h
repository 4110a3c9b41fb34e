// EventosAudio: a relay for clips that play the cinematics' numbered sounds: an event
// `reproducir_audio(n)` plays the cue "StartCinematicSound<n>".
#pragma once

#include "engine/core/Component.h"

namespace game {

class EventosAudio : public engine::Behaviour {
    ENGINE_COMPONENT(EventosAudio, engine::Behaviour)
public:
    int ultimo = -1; // the number of the last sound played

    void reproducir_audio(int n);

    static void describe(engine::Describe<EventosAudio>& d);
};

} // namespace game
