// The well. PozoCuboInteraction: the hook the bucket hangs on. ManivelaPozo: the crank that
// lowers the hanging bucket into the water and winds it back up, filled if it is whole.
#pragma once

#include "engine/core/GameObject.h"
#include "player/Jugador.h"
#include "world/Cubo.h"
#include "world/Elemento.h"

namespace game {

class ManivelaPozo;

class PozoCuboInteraction : public Elemento {
    ENGINE_COMPONENT(PozoCuboInteraction, Elemento)
public:
    engine::Ref<engine::Transform> posicionCuboInicio; // where the bucket hangs
    engine::Ref<ManivelaPozo> manivela;
    engine::Ref<Cubo> cubo; // the bucket hanging, or none

    void MyUpdate() override;
    void accion_general() override;
    void OnTakeCube();

    static void describe(engine::Describe<PozoCuboInteraction>& d);
};

class ManivelaPozo : public Elemento {
    ENGINE_COMPONENT(ManivelaPozo, Elemento)
public:
    static constexpr float turnTime = 4.2f; // s each way

    engine::Ref<PozoCuboInteraction> interaccionPozo;
    engine::Ref<engine::Transform> manivelaTransform; // the handle that turns
    engine::Ref<engine::Transform> cuerda;            // the rope whose height moves
    engine::Ref<engine::GameObject> cuerdaCorta;
    engine::Ref<engine::GameObject> cuerdaLarga;
    engine::Ref<engine::GameObject> nudo;
    float minHeight = -6.0f; // the rope's local height at the bottom
    float maxHeight = 0.0f;  // at the top, taken at start
    bool usando = false;
    int interactDistance = 3;

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<ManivelaPozo>& d);

protected:
    void start() override;

private:
    engine::Routine bajarCubo();
    // The player whose distance decides the reach: looked up once, again only if he is gone.
    Jugador* jugador();

    // The long rope shown while the bucket is down reaches from the hook to the drum.
    void stretchLongRope();

    engine::Ref<Jugador> jugador_;
    float ropeBottom_ = 0.0f, ropeTop_ = 0.0f; // the short rope's ends, in the rope's space
};

} // namespace game
