// BreakWindowBehaviour: a boarded window broken with the stake: the boards fly off, the stake
// splinters, and the way behind it shows. Estaca: the stake, a pick-up item used up there.
#pragma once

#include "engine/core/GameObject.h"
#include "world/ObjetoDeMano.h"

#include <vector>

namespace game {

class Estaca : public ObjetoDeMano {
    ENGINE_COMPONENT(Estaca, ObjetoDeMano)
public:
    std::vector<engine::Ref<engine::GameObject>> partes; // its splinters

    std::string modelo() const override { return "estaca"; }
    void MyUpdate() override { agarrarSalvoConGuante(); }
    void OnBreak();

    static void describe(engine::Describe<Estaca>& d);
};

class BreakWindowBehaviour : public Elemento {
    ENGINE_COMPONENT(BreakWindowBehaviour, Elemento)
public:
    bool broken = false;
    engine::Ref<Estaca> estaca;                  // the stake that breaks it
    engine::Ref<engine::GameObject> breakWindow; // the boards that fly off
    engine::Ref<engine::GameObject> action;      // shown once broken

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<BreakWindowBehaviour>& d);
};

} // namespace game
