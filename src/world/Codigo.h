// Codigo: the code note. Paper: it lands silently.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Codigo : public ObjetoDeMano {
    ENGINE_COMPONENT(Codigo, ObjetoDeMano)
public:
    std::string modelo() const override { return "codigo"; }
    void Initialize() override {
        ObjetoDeMano::Initialize();
        liviano = true;
    }

    static void describe(engine::Describe<Codigo>& d) { d.doc("the code note; lands silently"); }
};

} // namespace game
