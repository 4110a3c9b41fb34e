// A creaking floor piece.
#include "player/PisoCrujiente.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "game/EstadoJuego.h"

namespace game {

// Turns a step on a floor piece into a noise for the butcher and a sound, limited by a clock that
// starts here. PlayerMovement calls Creak whenever the capsule touches the piece, so the clock is
// what keeps a standing player from repeating it.
void PisoCrujiente::awake() {
    lastCreakTime = engine::gameTime().time();
}

void PisoCrujiente::Creak() {
    if (!EstadoJuego::estadoJuego || !EstadoJuego::estadoJuego->pisosCrujen) return;
    const float now = engine::gameTime().time();
    // Exactly 10 s is still too soon: after a creak at 12 s, a touch at 22 s is refused and one at
    // 22.1 s creaks. A refused touch does not restart the wait.
    if (now - lastCreakTime <= 10.0f) return;
    if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get())
        butcher->AddNoise(transform().position(), 50.0f, "");
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt("floor_creak", transform().position());
    // Restarts the wait even if there was no butcher or audio.
    lastCreakTime = now;
}

void PisoCrujiente::describe(engine::Describe<PisoCrujiente>& d) {
    d.doc("a creaking floor piece the butcher hears, at most once every 10 s");
    d.field(ENGINE_MEMBER(lastCreakTime))
        .state()
        .unit("s")
        .doc("game time of the last creak, or of the piece's start");
    d.method(ENGINE_MEMBER(Creak)).doc("creaks now, if the game has creaking floors and it may");
}

} // namespace game
