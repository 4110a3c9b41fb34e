// ZonaPeligrosa: the volume the surveillance camera watches. Armed once the barn's padlock is
// open; then the player or an officer walking in calls the butcher with a loud noise at the
// zone, and the camera beeps (at most every half second) until it is broken.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class CamaraDeVigilancia;

class ZonaPeligrosa : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(ZonaPeligrosa, engine::Behaviour)
public:
    static constexpr float noiseDistance = 100.0f;
    static constexpr float alarmInterval = 0.5f; // s between two beeps

    engine::Ref<CamaraDeVigilancia> camara; // found on its parent at creation
    float ultimaReproduccion = -1000.0f;    // game time of the last beep (long ago at first)
    bool activada = false;
    int alarmas = 0; // beeps so far

    void OnEnableCamera();
    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::Describe<ZonaPeligrosa>& d);

protected:
    void awake() override;
    void start() override;

private:
    CamaraDeVigilancia* buscarCamara(); // the camera on a parent, remembered once found
};

} // namespace game
