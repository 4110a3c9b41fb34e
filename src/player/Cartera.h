// Cartera: what the player carries, one slot per kind of thing held: an object, a weapon and a
// grabbed body part. The world's elements ask it for their tools and keys (contiene<Guante>()).
#pragma once

#include "engine/core/Component.h"

namespace game {

class Arma;
class Hueso;
class Objeto;
class Elemento;

class Cartera : public engine::Behaviour {
    ENGINE_COMPONENT(Cartera, engine::Behaviour)
public:
    static inline engine::Ref<Cartera> cartera;

    engine::Ref<Objeto> objeto_en_mano;
    engine::Ref<Arma> arma_en_mano;
    engine::Ref<Hueso> hueso_en_mano;

    bool contiene_algo() const { return contiene_objeto() || contiene_arma() || contiene_hueso(); }
    bool contiene_objeto() const { return static_cast<bool>(objeto_en_mano); }
    bool contiene_arma() const { return static_cast<bool>(arma_en_mano); }
    bool contiene_hueso() const { return static_cast<bool>(hueso_en_mano); }
    // The first filled slot: object, weapon, body part; or null.
    Elemento* obtener_contenido() const;

    // Whether one of the slots holds a thing of kind T.
    template <typename T>
    bool contiene() const;

    // The scene's carrier's contiene<T>(); false without one.
    template <typename T>
    static bool lleva() {
        const Cartera* c = cartera.get();
        return c && c->contiene<T>();
    }

    static void describe(engine::Describe<Cartera>& d);
};

} // namespace game

#include "player/Arma.h"
#include "player/Hueso.h"
#include "player/Objeto.h"

namespace game {

template <typename T>
bool Cartera::contiene() const {
    return dynamic_cast<T*>(static_cast<Elemento*>(objeto_en_mano.get())) ||
           dynamic_cast<T*>(static_cast<Elemento*>(arma_en_mano.get())) ||
           dynamic_cast<T*>(static_cast<Elemento*>(hueso_en_mano.get()));
}

} // namespace game
