// LlaveCorazon: the heart key (the heart-shaped socket), a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class LlaveCorazon : public ObjetoDeMano {
    ENGINE_COMPONENT(LlaveCorazon, ObjetoDeMano)
public:
    std::string modelo() const override { return "llaveCorazon"; }

    static void describe(engine::Describe<LlaveCorazon>& d) {
        d.doc("the heart key (the heart-shaped socket)");
    }
};

} // namespace game
