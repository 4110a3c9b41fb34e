// Guante: the glove. It is always taken by hand; carried, it lets the player take what lies
// where the glove is needed.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Guante : public ObjetoDeMano {
    ENGINE_COMPONENT(Guante, ObjetoDeMano)
public:
    std::string modelo() const override { return "guante"; }
    void MyUpdate() override { accion = guardado ? Accion::SinAccion : Accion::Agarrar; }
    void accion_secundaria(bool expulsarHaciaAdelante) override;

    static void describe(engine::Describe<Guante>& d) { d.doc("the glove"); }

protected:
    void tomado() override;
};

} // namespace game
