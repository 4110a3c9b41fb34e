// Tablon: a plank, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Tablon : public ObjetoDeMano {
    ENGINE_COMPONENT(Tablon, ObjetoDeMano)
public:
    std::string modelo() const override { return "tablon"; }

    static void describe(engine::Describe<Tablon>& d) { d.doc("a plank"); }
};

} // namespace game
