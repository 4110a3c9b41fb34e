// LlaveAzul: the blue key (the blue padlock of the final door), a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class LlaveAzul : public ObjetoDeMano {
    ENGINE_COMPONENT(LlaveAzul, ObjetoDeMano)
public:
    std::string modelo() const override { return "llaveAzul"; }

    static void describe(engine::Describe<LlaveAzul>& d) {
        d.doc("the blue key (the blue padlock of the final door)");
    }
};

} // namespace game
