// LlaveVerde: the green key (the barn's padlock), a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class LlaveVerde : public ObjetoDeMano {
    ENGINE_COMPONENT(LlaveVerde, ObjetoDeMano)
public:
    std::string modelo() const override { return "llaveVerde"; }
    void MyUpdate() override { agarrarSalvoConGuante(); }

    static void describe(engine::Describe<LlaveVerde>& d) {
        d.doc("the green key (the barn's padlock)");
    }
};

} // namespace game
