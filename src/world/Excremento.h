// Excremento: the excrement, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Excremento : public ObjetoDeMano {
    ENGINE_COMPONENT(Excremento, ObjetoDeMano)
public:
    std::string modelo() const override { return "excremento"; }

    static void describe(engine::Describe<Excremento>& d) { d.doc("the excrement"); }
};

} // namespace game
