// Martillo: the hammer, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Martillo : public ObjetoDeMano {
    ENGINE_COMPONENT(Martillo, ObjetoDeMano)
public:
    std::string modelo() const override { return "martillo"; }

    static void describe(engine::Describe<Martillo>& d) { d.doc("the hammer"); }
};

} // namespace game
