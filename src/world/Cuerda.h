// Cuerda: the rope, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Cuerda : public ObjetoDeMano {
    ENGINE_COMPONENT(Cuerda, ObjetoDeMano)
public:
    std::string modelo() const override { return "cuerda"; }

    static void describe(engine::Describe<Cuerda>& d) { d.doc("the rope"); }
};

} // namespace game
