// Polea: the pulley; hidden until a puzzle reveals it.
#pragma once

#include "engine/core/GameObject.h"
#include "world/ObjetoDeMano.h"

namespace game {

class Polea : public ObjetoDeMano {
    ENGINE_COMPONENT(Polea, ObjetoDeMano)
public:
    std::string modelo() const override { return "polea"; }
    void Initialize() override {
        ObjetoDeMano::Initialize();
        gameObject().setActive(false);
    }

    static void describe(engine::Describe<Polea>& d) { d.doc("the pulley; hidden at start"); }
};

} // namespace game
