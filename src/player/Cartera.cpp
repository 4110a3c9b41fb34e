// Cartera: the player's three carrying slots.
#include "player/Cartera.h"

#include "player/Arma.h"

namespace game {

// Looks through the slots in a fixed order and returns the first that still refers to something,
// or null when none does. With a weapon and a body part both held, the weapon is returned and the
// body part stays hidden behind it.
Elemento* Cartera::obtener_contenido() const {
    if (Objeto* o = objeto_en_mano.get()) return o;
    if (Arma* a = arma_en_mano.get()) return a;
    if (Hueso* h = hueso_en_mano.get()) return h;
    return nullptr;
}

void Cartera::describe(engine::Describe<Cartera>& d) {
    d.doc("what the player carries: an object, a weapon, a grabbed body part");
    d.singleton(&cartera);
    d.field(ENGINE_MEMBER(objeto_en_mano)).state().doc("the carried object, or none");
    d.field(ENGINE_MEMBER(arma_en_mano)).state().doc("the carried weapon, or none");
    d.field(ENGINE_MEMBER(hueso_en_mano)).state().doc("the grabbed body part, or none");
    // Worked out from the slots at each read, so there is no stored flag to keep in step.
    d.readOnly("contiene_algo", [](const Cartera& c) {
         return c.contiene_algo();
     }).doc("something is carried");
}

} // namespace game
