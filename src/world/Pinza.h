// Pinza: the pliers (cut wires), a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Pinza : public ObjetoDeMano {
    ENGINE_COMPONENT(Pinza, ObjetoDeMano)
public:
    std::string modelo() const override { return "pinza"; }

    static void describe(engine::Describe<Pinza>& d) { d.doc("the pliers (cut wires)"); }
};

} // namespace game
