// Cubo: the holed bucket. Repaired with the blowtorch or by dropping it in the bathtub, filled
// at the well or the laboratory's tank, carried to the experiment. CuboHand: the repaired
// bucket's hand model, showing its liquid when full.
#pragma once

#include "engine/core/GameObject.h"
#include "world/ObjetoDeMano.h"

namespace game {

class PozoCuboInteraction;

class CuboHand : public engine::Behaviour {
    ENGINE_COMPONENT(CuboHand, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> liquido;

    void SetState(bool filled) {
        if (engine::GameObject* l = liquido.get()) l->setActive(filled);
    }

    static void describe(engine::Describe<CuboHand>& d);
};

class Cubo : public ObjetoDeMano {
    ENGINE_COMPONENT(Cubo, ObjetoDeMano)
public:
    engine::Ref<engine::GameObject> cuboAgujereado; // the holed model
    engine::Ref<engine::GameObject> cuboArreglado;  // the repaired model
    bool isFixed = false;
    bool lleno = false;
    engine::Ref<engine::GameObject> liquido;
    bool colocado = false; // hanging on the well's hook
    engine::Ref<engine::GameObject> asaColocado;
    engine::Ref<engine::GameObject> asaNormal;
    engine::Ref<PozoCuboInteraction> pozo; // the hook it hangs on

    std::string modelo() const override { return isFixed ? "cuboArreglado" : "cubo"; }
    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;
    void OnEnterBaniera();
    void FixCube();
    void Llenar();
    void Vaciar();
    void Colocar();

    static void describe(engine::Describe<Cubo>& d);

protected:
    void start() override;

private:
    void mostrarAsas();
    engine::Routine reparar();
};

} // namespace game
