// AvisoInicial: the first hint of a game, held 3 s (an Aviso).
#pragma once

#include "story/Aviso.h"

namespace game {

class AvisoInicial : public Aviso {
    ENGINE_COMPONENT(AvisoInicial, Aviso)
public:
    static void describe(engine::Describe<AvisoInicial>& d) { d.doc("the first hint of a game"); }

protected:
    float holdSeconds() const override { return 3.0f; }
};

} // namespace game
