// ZonaPerro: the dog's yard. While the player is inside its volume the dog (the sound source on
// its parent) barks; leaving silences it.
#pragma once

#include "engine/audio/AudioComponents.h"
#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class ZonaPerro : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(ZonaPerro, engine::Behaviour)
public:
    engine::Ref<engine::AudioSource> audioSource; // the dog's; found on its parent at creation

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::Describe<ZonaPerro>& d);

protected:
    void awake() override;
};

} // namespace game
