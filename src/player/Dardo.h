// Dardo: a tranquilliser dart. In the world it can be taken only to load the carried, empty
// blowgun; shot, it puts to sleep what it hits (routed by tag) or just falls.
#pragma once

#include "player/Objeto.h"

namespace game {

class Dardo : public Objeto {
    ENGINE_COMPONENT(Dardo, Objeto)
public:
    bool disparado = false; // shot from the blowgun and not landed yet

    void accion_general() override;
    void MyUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Describe<Dardo>& d);
};

} // namespace game
