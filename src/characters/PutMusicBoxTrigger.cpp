// The butcher puts the music box down in the garage.
#include "characters/PutMusicBoxTrigger.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "world/CajaDeMusica.h"

namespace game {

// Moves the music box from the butcher's hand to the garage. Start looks up the box and lends the
// butcher this place as his destination. The enter callback acts only for a butcher whose hand
// object is active: it shows and places the box, lets him finish the errand, then deactivates the
// trigger so that it acts once.
void PutMusicBoxTrigger::start() {
    if (!cajaDeMusica) cajaDeMusica = gameObject().scene().findFirst<CajaDeMusica>(true);
    if (!cajaDeMusica) engine::Log::warning("the music box's garage trigger finds no music box");
    // Carrying the box he heads for the garage: this place, unless the scene names another.
    VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get();
    // A destination the butcher already has wins, and an empty place here is not copied.
    if (butcher && !butcher->musicBoxGaragePosition && garagePosition)
        butcher->musicBoxGaragePosition = garagePosition;
}

void PutMusicBoxTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Psicopata")) return;
    VorhaskBehaviour* butcher = other.gameObject().getComponentInParent<VorhaskBehaviour>();
    const engine::GameObject* carried = butcher ? butcher->musicBoxInHand.get() : nullptr;
    if (!carried || !carried->activeSelf()) return;
    if (CajaDeMusica* box = cajaDeMusica.get()) {
        box->gameObject().setActive(true);
        // Without a place the box reappears where it last stood, and the errand still completes.
        if (const engine::Transform* at = garagePosition.get()) {
            box->transform().setPosition(at->position());
            box->transform().setRotation(at->rotation());
        }
    }
    // The test of the carried box returned already when there was no butcher, so the pointer is
    // set here.
    butcher->OnPutMusicBoxInGarage();
    engine::Log::info("the butcher puts the music box down in the garage");
    gameObject().setActive(false);
}

std::vector<std::string> PutMusicBoxTrigger::validate() const {
    std::vector<std::string> problems = Base::validate();
    if (!garagePosition) problems.push_back("garagePosition is not set: the box has no place");
    return problems;
}

void PutMusicBoxTrigger::describe(engine::Describe<PutMusicBoxTrigger>& d) {
    d.doc("in the garage: the butcher carrying the music box puts it down here");
    d.field(ENGINE_MEMBER(garagePosition)).doc("where the box is put down");
    d.field(ENGINE_MEMBER(cajaDeMusica)).doc("the music box; found in the scene when not set");
}

} // namespace game
