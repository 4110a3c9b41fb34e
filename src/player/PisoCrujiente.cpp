// A creaking floor piece.
#include "player/PisoCrujiente.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "game/EstadoJuego.h"

namespace game {

void PisoCrujiente::Creak() {
    if (!EstadoJuego::estadoJuego || !EstadoJuego::estadoJuego->pisosCrujen) return;
    const float now = engine::gameTime().time();
    if (now - lastCreakTime <= 10.0f) return;
    // The butcher hears it here (AddNoise at this position, 50, no name) once he exists.
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt("floor_creak", transform().position());
    lastCreakTime = now;
}

void PisoCrujiente::describe(engine::Describe<PisoCrujiente>& d) {
    d.field(ENGINE_MEMBER(lastCreakTime));
    d.method(ENGINE_MEMBER(Creak));
}


} // namespace game
