// Cartucho: a shotgun cartridge. It can be used only while the carried shotgun is empty.
#pragma once

#include "player/Objeto.h"

namespace game {

class Cartucho : public Objeto {
    ENGINE_COMPONENT(Cartucho, Objeto)
public:
    void accion_general() override;
    void MyUpdate() override;

    static void describe(engine::Describe<Cartucho>& d);
};

} // namespace game
