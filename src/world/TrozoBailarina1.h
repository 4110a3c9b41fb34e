// TrozoBailarina1: the music box dancer's first piece, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class TrozoBailarina1 : public ObjetoDeMano {
    ENGINE_COMPONENT(TrozoBailarina1, ObjetoDeMano)
public:
    std::string modelo() const override { return "trozoBailarina1"; }

    static void describe(engine::Describe<TrozoBailarina1>& d) {
        d.doc("the music box dancer's first piece");
    }
};

} // namespace game
