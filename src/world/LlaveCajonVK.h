// LlaveCajonVK: the key of the butcher's drawer, a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class LlaveCajonVK : public ObjetoDeMano {
    ENGINE_COMPONENT(LlaveCajonVK, ObjetoDeMano)
public:
    std::string modelo() const override { return "llaveCajonVK"; }

    static void describe(engine::Describe<LlaveCajonVK>& d) {
        d.doc("the key of the butcher's drawer");
    }
};

} // namespace game
