// The butcher takes the music box.
#include "characters/TakeMusicBoxTrigger.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "world/CajaDeMusica.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace game {

// Lets the butcher take the music box while its activada flag is set. Start finds the box when
// none is given; the enter callback then tells the butcher and the box, and deactivates the
// trigger so that it acts once. Validation checks separately that the trigger stands close enough
// to the box.
void TakeMusicBoxTrigger::start() {
    if (!cajaDeMusica) cajaDeMusica = gameObject().scene().findFirst<CajaDeMusica>(true);
    if (!cajaDeMusica) engine::Log::warning("the music box's take trigger finds no music box");
}

void TakeMusicBoxTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Psicopata")) return;
    CajaDeMusica* box = cajaDeMusica.get();
    if (!box || !box->activada) return;
    // A tagged collider with no butcher above it still takes the box; only the one in his hand is
    // then not shown.
    if (VorhaskBehaviour* butcher = other.gameObject().getComponentInParent<VorhaskBehaviour>())
        butcher->OnTakeMusicBox();
    box->OnTakeVorhask();
    taken = true;
    engine::Log::info("the butcher takes the music box");
    gameObject().setActive(false);
}

std::vector<std::string> TakeMusicBoxTrigger::validate() const {
    std::vector<std::string> problems = Base::validate();
    // Looked up without storing it, since this method is const and cannot rely on start having
    // run.
    const CajaDeMusica* box =
        cajaDeMusica ? cajaDeMusica.get() : gameObject().scene().findFirst<CajaDeMusica>(true);
    if (!box) return problems;
    const float metres = glm::distance(box->transform().position(), transform().position());
    // With the limit of 2 m, a box 2.5 m away is reported and one at exactly 2 m is not.
    if (metres > maxDistanceToBox)
        problems.push_back(fmt::format("the music box stands {:.1f} m away (at most {:.0f}): "
                                       "the butcher would take it only from here",
                                       metres, maxDistanceToBox));
    return problems;
}

void TakeMusicBoxTrigger::describe(engine::Describe<TakeMusicBoxTrigger>& d) {
    d.doc("beside the music box: the butcher takes it while it plays");
    d.field(ENGINE_MEMBER(cajaDeMusica)).doc("the music box; found in the scene when not set");
    d.field(ENGINE_MEMBER(taken)).state().doc("he has taken the box from here");
}

} // namespace game
