// CajaDeMadera: the wooden box; once the vise holds it, it can no longer be taken.
#pragma once

#include "engine/physics/Rigidbody.h"
#include "world/ObjetoDeMano.h"

#include <vector>

namespace game {

class CajaDeMadera : public ObjetoDeMano {
    ENGINE_COMPONENT(CajaDeMadera, ObjetoDeMano)
public:
    bool enTornillo = false;                            // placed in the vise
    engine::Ref<engine::GameObject> entera;             // the whole box, hidden when it bursts
    std::vector<engine::Ref<engine::Rigidbody>> trozos; // its pieces, shown when it bursts

    std::string modelo() const override { return "caja_de_madera"; }
    void MyUpdate() override {
        accion = enTornillo || guardado ? Accion::SinAccion : Accion::Agarrar;
    }

    static void describe(engine::Describe<CajaDeMadera>& d) {
        d.doc("the wooden box");
        d.field(ENGINE_MEMBER(enTornillo)).doc("placed in the vise: not to be taken");
        d.field(ENGINE_MEMBER(entera)).doc("the whole box's model, hidden when it bursts");
        d.field(ENGINE_MEMBER(trozos)).doc("the bodies of its pieces, shown when it bursts");
    }
};

} // namespace game
