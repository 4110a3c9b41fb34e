// Laxative: the laxative, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class Laxative : public ObjetoDeMano {
    ENGINE_COMPONENT(Laxative, ObjetoDeMano)
public:
    std::string modelo() const override { return "laxante"; }

    static void describe(engine::Describe<Laxative>& d) { d.doc("the laxative"); }
};

} // namespace game
