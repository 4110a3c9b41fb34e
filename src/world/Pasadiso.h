// Pasadiso: a crawl passage. Used from either end, it takes the player, crouching (or standing,
// for a passage that ends in a room), to the other end while the camera plays its crawl.
// CortadorDeElectricidad: the switch that cuts the passage's power.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "world/Elemento.h"

#include <string>

namespace game {

class Pasadiso : public Elemento {
    ENGINE_COMPONENT(Pasadiso, Elemento)
public:
    static constexpr float crawlTime = 2.0f;

    engine::Ref<engine::Transform> jugador;
    engine::Ref<engine::GameObject> camara; // the camera object
    engine::Ref<engine::Animator> animator_camara;
    engine::Ref<engine::Transform> punto_1;
    engine::Ref<engine::Transform> punto_2;
    bool con_electricidad = false;
    bool inUse = false;
    float minDistance = 2.0f;
    bool endStandUp = false;
    std::string animationName = "Gatear";
    // The end inside the house, for a passage that is a way in: arriving there enters it.
    engine::Ref<engine::Transform> interior;

    void MyUpdate() override;
    void accion_general() override;
    void desactivar();
    // The end farther from the player: where using the passage takes him.
    engine::Transform* destino() const;

    static void describe(engine::Describe<Pasadiso>& d);

protected:
    void awake() override;

private:
    engine::Ref<engine::Transform> going_; // the end the player is being taken to
};

class CortadorDeElectricidad : public Elemento {
    ENGINE_COMPONENT(CortadorDeElectricidad, Elemento)
public:
    engine::Ref<Pasadiso> pasadiso;
    bool cortado = false;

    void MyUpdate() override { accion = cortado ? Accion::SinAccion : Accion::Agarrar; }
    void accion_general() override;

    static void describe(engine::Describe<CortadorDeElectricidad>& d);
};

} // namespace game
