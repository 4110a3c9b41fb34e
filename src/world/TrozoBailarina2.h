// TrozoBailarina2: the music box dancer's second piece, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class TrozoBailarina2 : public ObjetoDeMano {
    ENGINE_COMPONENT(TrozoBailarina2, ObjetoDeMano)
public:
    std::string modelo() const override { return "trozoBailarina2"; }

    static void describe(engine::Describe<TrozoBailarina2>& d) {
        d.doc("the music box dancer's second piece");
    }
};

} // namespace game
