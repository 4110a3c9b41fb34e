// LlaveRoja: the red key. It lies in the safe and can be taken only once the safe is open.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class LlaveRoja : public ObjetoDeMano {
    ENGINE_COMPONENT(LlaveRoja, ObjetoDeMano)
public:
    bool cajaFuerteAbierta = false; // set by the safe when it opens

    std::string modelo() const override { return "llaveRoja"; }
    void MyUpdate() override {
        if (accion != Accion::AgarrarConGuante)
            accion = cajaFuerteAbierta ? Accion::Agarrar : Accion::SinAccion;
    }

    static void describe(engine::Describe<LlaveRoja>& d) {
        d.doc("the red key; taken once its safe is open");
        d.field(ENGINE_MEMBER(cajaFuerteAbierta)).doc("the safe it lies in is open");
    }
};

} // namespace game
