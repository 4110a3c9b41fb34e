// PutMusicBoxTrigger: in the garage. The butcher carrying the music box puts it down here, at
// `garagePosition`, which opens the garage. It acts once. It also tells the butcher where the
// garage is when the scene does not.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class CajaDeMusica;

class PutMusicBoxTrigger : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(PutMusicBoxTrigger, engine::Behaviour)
public:
    engine::Ref<engine::Transform> garagePosition; // where the box is put down
    engine::Ref<CajaDeMusica> cajaDeMusica;        // found in the scene at start

    void onTriggerEnter(engine::Collider& other) override;
    static void describe(engine::Describe<PutMusicBoxTrigger>& d);
    std::vector<std::string> validate() const override;

protected:
    void start() override;
};

} // namespace game
