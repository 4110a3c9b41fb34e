// Tenaza: the pincers (pull nails), a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Tenaza : public ObjetoDeMano {
    ENGINE_COMPONENT(Tenaza, ObjetoDeMano)
public:
    std::string modelo() const override { return "tenaza"; }

    static void describe(engine::Describe<Tenaza>& d) { d.doc("the pincers (pull nails)"); }
};

} // namespace game
