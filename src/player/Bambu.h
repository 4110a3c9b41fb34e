// Bambu: the tranquilliser blowgun. It holds one dart at `shootPoint`; a shot launches it
// along its forward direction with an impulse of `fuerza`.
#pragma once

#include "engine/core/Transform.h"
#include "player/Arma.h"

namespace game {

class Dardo;

class Bambu : public Arma {
    ENGINE_COMPONENT(Bambu, Arma)
public:
    engine::Ref<Dardo> dardo;                       // the dart loaded, or none
    float fuerza = 10.0f;                           // launch impulse
    engine::Ref<engine::GameObject> plantillaDardo; // a new dart for the advert's reload
    engine::Ref<engine::Transform> shootPoint;
    engine::Ref<engine::Transform> pistola; // where a loaded dart sits
    float tiempoActualEnElUltimoDisparo = 0.0f;

    void accion_general() override;
    void MyUpdate() override;
    void disparar() override;
    void RecargarConVideo() override;
    void asignar_dardo(Dardo& nuevo);

    static void describe(engine::Describe<Bambu>& d);

protected:
    void start() override;

private:
    bool conGuante_ = false; // the scene put it where the glove is needed
};

} // namespace game
