// Vestimenta: a piece of clothing; taking it only picks it up out of sight.
#pragma once

#include "world/Elemento.h"

namespace game {

class Vestimenta : public Elemento {
    ENGINE_COMPONENT(Vestimenta, Elemento)
public:
    void accion_general() override;

    static void describe(engine::Describe<Vestimenta>& d) { d.doc("a piece of clothing"); }
};

} // namespace game
