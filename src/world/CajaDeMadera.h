// CajaDeMadera: the wooden box; once the vise holds it, it can no longer be taken.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class CajaDeMadera : public ObjetoDeMano {
    ENGINE_COMPONENT(CajaDeMadera, ObjetoDeMano)
public:
    bool enTornillo = false; // placed in the vise

    std::string modelo() const override { return "caja_de_madera"; }
    void MyUpdate() override { accion = enTornillo ? Accion::SinAccion : Accion::Agarrar; }

    static void describe(engine::Describe<CajaDeMadera>& d) {
        d.doc("the wooden box");
        d.field(ENGINE_MEMBER(enTornillo)).doc("placed in the vise: not to be taken");
    }
};

} // namespace game
