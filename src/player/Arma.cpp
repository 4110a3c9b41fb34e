// Arma: taking, dropping and reloading a weapon.
#include "player/Arma.h"

#include "engine/core/GameObject.h"
#include "player/Cartera.h"
#include "player/Disparable.h"
#include "player/ObjetosEnMano.h"
#include "world/Guante.h"

namespace game {

Disparable* Arma::receptor(engine::GameObject& hit) {
    for (engine::Transform* t = &hit.transform(); t; t = t->parent())
        for (engine::Component* c : t->gameObject().getComponents<engine::Component>())
            if (auto* d = dynamic_cast<Disparable*>(c)) return d;
    return nullptr;
}

bool Arma::tomarArma(const char* modelo, const std::string& animacion) {
    if (accion == Accion::AgarrarConGuante && !Cartera::lleva<Guante>()) return false;
    if (accion != Accion::Agarrar && accion != Accion::AgarrarConGuante) return false;
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(&gameObject(), modelo, animacion);
    if (Cartera* c = Cartera::cartera.get()) {
        c->objeto_en_mano = nullptr; // a weapon is held in its own slot
        c->arma_en_mano = engine::Ref<Arma>(this);
    }
    return true;
}

void Arma::accion_secundaria(bool expulsarHaciaAdelante) {
    Cartera* c = Cartera::cartera.get();
    const bool held = c && c->arma_en_mano.get() == this;
    // A weapon drops as an object: it goes through the object slot on its way out.
    if (held) c->objeto_en_mano = engine::Ref<Objeto>(this);
    Objeto::accion_secundaria(expulsarHaciaAdelante);
    if (held) c->arma_en_mano = nullptr;
}

void Arma::describe(engine::Describe<Arma>& d) {
    d.doc("a carried weapon: shoots, and is reloaded by a rewarded advert");
    d.field(ENGINE_MEMBER(cargada)).doc("loaded");
    d.method(ENGINE_MEMBER(disparar)).doc("shoots, if it may");
    d.method(ENGINE_MEMBER(RecargarConVideo)).doc("reloads: the reward of a rewarded advert");
}

} // namespace game
