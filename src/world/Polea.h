// Polea: the pulley; hidden until a puzzle reveals it.
#pragma once

#include "engine/core/GameObject.h"
#include "world/ObjetoDeMano.h"

namespace game {

class Polea : public ObjetoDeMano {
    ENGINE_COMPONENT(Polea, ObjetoDeMano)
public:
    // Shown by a puzzle (the saw bench makes it): it stays when it first starts then.
    bool revelada = false;

    std::string modelo() const override { return "polea"; }
    void Initialize() override {
        ObjetoDeMano::Initialize();
        if (!revelada) gameObject().setActive(false);
    }

    static void describe(engine::Describe<Polea>& d) {
        d.doc("the pulley; hidden at start until a puzzle reveals it");
        d.field(ENGINE_MEMBER(revelada)).state().doc("revealed by a puzzle: not hidden again");
    }
};

} // namespace game
