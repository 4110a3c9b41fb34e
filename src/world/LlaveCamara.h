// LlaveCamara: the key of the developing room's drawer, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class LlaveCamara : public ObjetoDeMano {
    ENGINE_COMPONENT(LlaveCamara, ObjetoDeMano)
public:
    std::string modelo() const override { return "llaveCamera"; }

    static void describe(engine::Describe<LlaveCamara>& d) {
        d.doc("the key of the developing room's drawer");
    }
};

} // namespace game
