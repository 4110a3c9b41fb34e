// TakeMusicBoxTrigger: beside the music box. The butcher coming to it while it plays takes it
// away (and later puts it down in the garage). It acts once.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class CajaDeMusica;

class TakeMusicBoxTrigger : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(TakeMusicBoxTrigger, engine::Behaviour)
public:
    engine::Ref<CajaDeMusica> cajaDeMusica; // the music box; found in the scene when not set
    bool taken = false;                     // he has taken the box from here

    void onTriggerEnter(engine::Collider& other) override;
    static void describe(engine::Describe<TakeMusicBoxTrigger>& d);
    // The trigger must stand by the box: he comes to its noise and takes it from here.
    std::vector<std::string> validate() const override;
    static constexpr float maxDistanceToBox = 2.0f; // metres

protected:
    void start() override;
};

} // namespace game
