// AvisoAbrirPuertaPrincipal: the notice about opening the main door, held 1 s (an Aviso).
#pragma once

#include "story/Aviso.h"

namespace game {

class AvisoAbrirPuertaPrincipal : public Aviso {
    ENGINE_COMPONENT(AvisoAbrirPuertaPrincipal, Aviso)
public:
    static void describe(engine::Describe<AvisoAbrirPuertaPrincipal>& d) {
        d.doc("the notice about opening the main door");
    }
};

} // namespace game
