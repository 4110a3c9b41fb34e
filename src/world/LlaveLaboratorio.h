// LlaveLaboratorio: the laboratory key (the yellow lock), a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class LlaveLaboratorio : public ObjetoDeMano {
    ENGINE_COMPONENT(LlaveLaboratorio, ObjetoDeMano)
public:
    std::string modelo() const override { return "llaveLaboratorio"; }

    static void describe(engine::Describe<LlaveLaboratorio>& d) {
        d.doc("the laboratory key (the yellow lock)");
    }
};

} // namespace game
