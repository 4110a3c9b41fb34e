// Arma: a carried weapon. It is an object (taken, dropped, thrown) that also shoots and can be
// reloaded as the reward of a rewarded advert.
#pragma once

#include "player/Objeto.h"

#include <string>

namespace game {

class Disparable;

class Arma : public Objeto {
    ENGINE_COMPONENT(Arma, Objeto)
public:
    bool cargada = false; // loaded

    virtual void disparar() {}
    virtual void RecargarConVideo() { cargada = true; }

    void accion_secundaria(bool expulsarHaciaAdelante) override;

    // The receiver of a shot on `hit`'s object or the nearest one above it, or null.
    static Disparable* receptor(engine::GameObject& hit);

    static void describe(engine::Describe<Arma>& d);

protected:
    // Takes the weapon into its slot with its hand model; with AgarrarConGuante only while the
    // glove is carried (false otherwise).
    bool tomarArma(const char* modelo, const std::string& animacion);
};

} // namespace game
