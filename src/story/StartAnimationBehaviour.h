// StartAnimationBehaviour: the intro of the game scene, the drive to the farm. It plays its
// clip "animacion_inicio" through the intro camera, or, when the player chose to skip it, ends
// at once; either way the cars and gates stand where the drive leaves them, the player gets
// control, the game's music starts and the first notice shows.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class AvisoInicial;

class StartAnimationBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(StartAnimationBehaviour, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> mCamera; // the intro camera
    engine::Ref<engine::Animation> intro;    // the clip list holding "animacion_inicio"
    engine::Ref<AvisoInicial> avisoInicial;  // the first notice
    bool skipIntro = false;                  // copied from the game options
    bool ended = false;

    void CarEngine();
    void OpenCar();
    void CloseCar();
    void OpenFence();
    void CloseFence();
    void Step(int step);
    void OnEndAnimation();

    static void describe(engine::Describe<StartAnimationBehaviour>& d);

protected:
    void onEnable() override;

private:
    bool enabledOnce_ = false;
};

} // namespace game
