// CustomAmbientAudioZone: a child zone that extends an ambience area (a doorway, a corridor).
// The player inside it counts as inside the area.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class CustomAmbientAudio;

class CustomAmbientAudioZone : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(CustomAmbientAudioZone, engine::Behaviour)
public:
    engine::Ref<CustomAmbientAudio> main; // the area above it (set by the area, or found)

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Makes the object's body kinematic (adding one when it has none, so that its trigger
    // reports to the zone and not to the area's body above it) and its box colliders triggers.
    static void makeTriggerVolume(engine::GameObject& object);

    static void describe(engine::Describe<CustomAmbientAudioZone>& d);

protected:
    void onEnable() override;

private:
    bool setUp_ = false;
};

} // namespace game
