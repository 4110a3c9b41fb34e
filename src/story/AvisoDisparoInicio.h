// AvisoDisparoInicio: the notice about shooting, held 1 s (an Aviso).
#pragma once

#include "story/Aviso.h"

namespace game {

class AvisoDisparoInicio : public Aviso {
    ENGINE_COMPONENT(AvisoDisparoInicio, Aviso)
public:
    static void describe(engine::Describe<AvisoDisparoInicio>& d) {
        d.doc("the notice about shooting");
    }
};

} // namespace game
