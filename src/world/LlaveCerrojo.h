// LlaveCerrojo: the bolt key (the final door's bolt), a pick-up item.
#pragma once

#include "world/ObjetoDeMano.h"

namespace game {

class LlaveCerrojo : public ObjetoDeMano {
    ENGINE_COMPONENT(LlaveCerrojo, ObjetoDeMano)
public:
    std::string modelo() const override { return "llaveCerrojo"; }
    void MyUpdate() override { agarrarSalvoConGuante(); }

    static void describe(engine::Describe<LlaveCerrojo>& d) {
        d.doc("the bolt key (the final door's bolt)");
    }
};

} // namespace game
