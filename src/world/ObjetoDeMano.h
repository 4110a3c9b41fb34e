// ObjetoDeMano: what every pick-up item shares. Taking one (with the glove when it lies where
// the glove is needed) drops what is carried, puts it in the hand and shows its hand model
// with its hand animation; dropping and throwing are the carried object's.
#pragma once

#include "player/Objeto.h"

#include <string>

namespace game {

class ObjetoDeMano : public Objeto {
    ENGINE_COMPONENT(ObjetoDeMano, Objeto)
public:
    void accion_general() override;

    // The hand model (a name of ObjetosEnMano::nombres) and the state it plays when taken.
    virtual std::string modelo() const { return {}; }
    virtual std::string animacion() const { return "E_Hand"; }

    static void describe(engine::Describe<ObjetoDeMano>& d) {
        d.doc("a pick-up item: taken into the hand with its hand model");
    }

protected:
    // Said after taking it (the glove plays its own sound).
    virtual void tomado() {}
    // Every frame in the world: the keys that may lie where the glove is needed take by hand
    // otherwise; one kept behind a closed handle stays out of reach.
    void agarrarSalvoConGuante() {
        if (guardado)
            accion = Accion::SinAccion;
        else if (accion != Accion::AgarrarConGuante)
            accion = Accion::Agarrar;
    }
};

} // namespace game
