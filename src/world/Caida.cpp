// Caida: the floor that gives way.
#include "world/Caida.h"

#include "world/Utileria.h"

namespace game {

void Caida::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Jugador")) romper_suelo();
}

void Caida::romper_suelo() {
    if (!ya_roto) {
        if (engine::Animator* pieces = trozos_suelo.get()) pieces->play("Caer");
        // Already down when the butcher or a bone of his came onto it first.
        if (HoleTrigger* loose = hueco.get()) loose->Fall();
    }
    ya_roto = true;
    engine::Collider* floor = suelo.get();
    if (floor) floor->setEnabled(false);
    // The butcher hears it: AddNoise(trigger position, 50, ""), on every step onto it.
    utileria::ruido(gameObject(), transform().position(), noiseDistance);
    utileria::mostrar(trozo_techo.get(), false);
    utileria::sonarEn("floor_wood_break",
                      floor ? floor->transform().position() : transform().position());
}

void Caida::describe(engine::Describe<Caida>& d) {
    d.doc("a floor that gives way under the player");
    d.field(ENGINE_MEMBER(suelo)).doc("the floor's collider, off once broken");
    d.field(ENGINE_MEMBER(ya_roto)).state().doc("broken");
    d.field(ENGINE_MEMBER(trozo_techo)).doc("a piece of ceiling hidden when the floor breaks");
    d.field(ENGINE_MEMBER(trozos_suelo)).doc("the animator of the floor's pieces");
    d.field(ENGINE_MEMBER(hueco)).doc("or the floor whose pieces fall as loose bodies");
    d.method(ENGINE_MEMBER(romper_suelo)).doc("the floor breaks under the player");
}

} // namespace game
