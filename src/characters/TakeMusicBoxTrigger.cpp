// The butcher takes the music box.
#include "characters/TakeMusicBoxTrigger.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "world/CajaDeMusica.h"

namespace game {

void TakeMusicBoxTrigger::start() {
    if (!cajaDeMusica) cajaDeMusica = gameObject().scene().findFirst<CajaDeMusica>(true);
    if (!cajaDeMusica) engine::Log::warning("the music box's take trigger finds no music box");
}

void TakeMusicBoxTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Psicopata")) return;
    CajaDeMusica* box = cajaDeMusica.get();
    if (!box || !box->activada) return;
    if (VorhaskBehaviour* butcher = other.gameObject().getComponentInParent<VorhaskBehaviour>())
        butcher->OnTakeMusicBox();
    box->OnTakeVorhask();
    engine::Log::info("the butcher takes the music box");
    gameObject().setActive(false);
}

void TakeMusicBoxTrigger::describe(engine::Describe<TakeMusicBoxTrigger>& d) {
    d.doc("beside the music box: the butcher takes it while it plays");
    d.field(ENGINE_MEMBER(cajaDeMusica)).doc("the music box; found in the scene when not set");
}

} // namespace game
