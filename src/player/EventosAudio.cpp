// EventosAudio: the cinematics' numbered sounds.
#include "player/EventosAudio.h"

#include "engine/audio/AudioManager.h"

#include <string>

namespace game {

// Builds the cue name from the clip's number, so 3 plays "StartCinematicSound3"; the number is
// recorded first and is kept even when there is no audio manager.
void EventosAudio::reproducir_audio(int n) {
    ultimo = n;
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCue("StartCinematicSound" + std::to_string(n), 1.0f);
}

void EventosAudio::describe(engine::Describe<EventosAudio>& d) {
    d.doc("plays a cinematic's numbered sound for its clip");
    d.field(ENGINE_MEMBER(ultimo)).state().doc("the number of the last sound played");
    d.method(ENGINE_MEMBER(reproducir_audio)).doc("plays \"StartCinematicSound<n>\"");
}

} // namespace game
