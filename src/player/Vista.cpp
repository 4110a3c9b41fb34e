// Vista: selecting the element in front of the camera.
#include "player/Vista.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "player/Cartera.h"
#include "player/PlayerMovement.h"

namespace game {

// Turns what the camera points at into an action code. Each frame update runs Mirar, which casts a
// ray and keeps its result in elemento_en_vista; obtener_elemento reads that selection on request.
// A held bone masks the action with -1 but leaves the selection in place, so algun_objeto_en_vista
// can still be true.
int Vista::obtener_elemento() const {
    const Cartera* c = Cartera::cartera.get();
    if (c && c->contiene_hueso()) return -1;
    const Elemento* e = elemento_en_vista.get();
    if (!e || e->accion == Elemento::Accion::SinAccion) return -1;
    return static_cast<int>(e->accion);
}

void Vista::update() {
    Mirar();
}

void Vista::Mirar() {
    // While control is withheld the cast is skipped and the last selection stays as it was; it is
    // not cleared.
    if (const PlayerMovement* movement = PlayerMovement::instance.get();
        movement && !movement->canControl)
        return;
    // Built once and reused. Colliders on layers outside this list neither block the ray nor get
    // selected.
    static const engine::LayerMask mask = engine::LayerMask::getMask(
        {"Estatico", "Elemento", "ElementoConColision", "Police", "Scientist", "Rebecca"});
    const auto hit = engine::Physics::raycast(transform().position(), transform().forward(),
                                              distancia_minima, {mask, false});
    if (!hit) {
        elemento_en_vista = nullptr;
        return;
    }
    engine::GameObject& seen = hit->collider->gameObject();
    if (debug) engine::Log::debug("A la vista: {}", seen.name());
    static const int staticLayer = engine::Layers::nameToLayer("Estatico");
    // The static layer is in the mask so that a wall is hit first and hides an element behind it.
    if (seen.layer() == staticLayer) {
        elemento_en_vista = nullptr;
        return;
    }
    if (Elemento* e = seen.getComponent<Elemento>(); e && e->canBeSelected)
        elemento_en_vista = engine::Ref<Elemento>(e);
}

void Vista::describe(engine::Describe<Vista>& d) {
    d.doc("the view ray: selects the element in front of the camera");
    d.singleton(&vista);
    d.field(ENGINE_MEMBER(elemento_en_vista)).state().doc("the selected element, or none");
    d.field(ENGINE_MEMBER(distancia_minima)).unit("m").range(0, std::nullopt).doc("ray length");
    d.field(ENGINE_MEMBER(debug)).doc("log what the ray hits");
    d.method(ENGINE_MEMBER(obtener_elemento)).doc("the selection's action, or -1 for none");
}

} // namespace game
