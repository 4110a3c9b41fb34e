// Soplete: the blowtorch.
#include "world/Soplete.h"

#include "player/Cartera.h"
#include "player/ObjetosEnMano.h"

namespace game {

// Prepares the blowtorch's body for physics, refuses to drop it while `isUsing` is set, and gives
// other code static helpers to find it in the hands or pass an item on to ObjetosEnMano.
void Soplete::start() {
    ObjetoDeMano::start();
    if (!rig) rig = rb;
    if (engine::Rigidbody* body = rig.get()) {
        body->setIsKinematic(false);
        body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    }
}

void Soplete::accion_secundaria(bool expulsarHaciaAdelante) {
    if (isUsing) return; // not while it burns
    ObjetoDeMano::accion_secundaria(expulsarHaciaAdelante);
}

Soplete* Soplete::enMano() {
    const Cartera* c = Cartera::cartera.get();
    // The result is null without a Cartera, with empty hands or with another object held, since
    // dynamic_cast gives null for a null pointer and for a wrong type.
    return c ? dynamic_cast<Soplete*>(c->objeto_en_mano.get()) : nullptr;
}

void Soplete::encender(engine::GameObject* item) {
    ObjetosEnMano::activar_elemento(item, "soplete", "C_Soplete");
}

void Soplete::describe(engine::Describe<Soplete>& d) {
    d.doc("the blowtorch: repairs the bucket and burns through the laboratory's lock");
    d.field(ENGINE_MEMBER(rig)).doc("its body; the object's own when empty");
    d.field(ENGINE_MEMBER(isUsing)).state().doc("burning in the hands: it cannot be dropped");
}

} // namespace game
