// The water heater and the laboratory's tank.
#include "world/Calefon.h"

#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/Cubo.h"
#include "world/Martillo.h"
#include "world/Utileria.h"

namespace game {

// Two objects whose answer depends on what the player carries. The heater offers its action only
// with the hammer; breaking it hides the steam and its deadly zone, and roto keeps that from
// happening twice. References left empty are filled from the first two children, so the order of
// the children matters. The tank keeps no state and looks only at the object in the hand.
void Calefon::awake() {
    Elemento::awake();
    if (!vapor && transform().childCount() > 0)
        vapor = engine::Ref<engine::GameObject>(&transform().child(0)->gameObject());
    if (!zona_mortal && transform().childCount() > 1)
        zona_mortal = engine::Ref<engine::GameObject>(&transform().child(1)->gameObject());
}

void Calefon::MyUpdate() {
    accion = !roto && Cartera::lleva<Martillo>() ? Accion::Romper : Accion::SinAccion;
}

void Calefon::accion_general() {
    if (roto || !Cartera::lleva<Martillo>()) return;
    roto = true;
    utileria::mostrar(vapor.get(), false);
    utileria::mostrar(zona_mortal.get(), false);
    utileria::sonarEn("romper_calefon", transform().position());
}

void Calefon::describe(engine::Describe<Calefon>& d) {
    d.doc("the water heater: its steam kills; the hammer stops it");
    d.field(ENGINE_MEMBER(vapor)).doc("the steam; the first child when empty");
    d.field(ENGINE_MEMBER(zona_mortal)).doc("the steam's deadly zone; the second child when empty");
    d.field(ENGINE_MEMBER(roto)).state().doc("broken: the steam is off");
}

// An empty hand and an object that is not a bucket both leave the pointer null and get the same
// message.
void LabCuboInteraction::accion_general() {
    Cartera* c = Cartera::cartera.get();
    auto* bucket = c ? dynamic_cast<Cubo*>(c->objeto_en_mano.get()) : nullptr;
    if (!bucket) {
        cerraduras::mensaje("message_redpotion_look", 6.0f);
    } else if (bucket->isFixed) {
        bucket->Llenar();
    } else {
        cerraduras::mensaje("message_needrepair_cube", 6.0f);
    }
}

} // namespace game
