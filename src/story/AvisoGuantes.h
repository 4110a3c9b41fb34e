// AvisoGuantes: the notice about gloves, held 1 s (an Aviso).
#pragma once

#include "story/Aviso.h"

namespace game {

class AvisoGuantes : public Aviso {
    ENGINE_COMPONENT(AvisoGuantes, Aviso)
public:
    static void describe(engine::Describe<AvisoGuantes>& d) { d.doc("the notice about gloves"); }
};

} // namespace game
