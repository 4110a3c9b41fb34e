// Botella: one of the three bottles, each with its own hand model.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Botella : public ObjetoDeMano {
    ENGINE_COMPONENT(Botella, ObjetoDeMano)
public:
    int tipo = 0; // 0, 1 or 2

    std::string modelo() const override { return "botella_" + std::to_string(tipo + 1); }
    std::string animacion() const override { return "E_Botella_" + std::to_string(tipo + 1); }

    static void describe(engine::Describe<Botella>& d) {
        d.doc("a bottle");
        d.field(ENGINE_MEMBER(tipo)).range(0, 2).doc("which of the three bottles");
    }
};

} // namespace game
