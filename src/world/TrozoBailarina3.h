// TrozoBailarina3: the music box dancer's third piece, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class TrozoBailarina3 : public ObjetoDeMano {
    ENGINE_COMPONENT(TrozoBailarina3, ObjetoDeMano)
public:
    std::string modelo() const override { return "trozoBailarina3"; }

    static void describe(engine::Describe<TrozoBailarina3>& d) {
        d.doc("the music box dancer's third piece");
    }
};

} // namespace game
