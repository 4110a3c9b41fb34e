// EmergencyLightBehaviour: the red emergency light over the laboratory door, outside. When the
// blowtorch cuts the laboratory's lock it sounds the alarm and its glow flickers for a set time
// (30 s), then the lamp goes dark again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace game {

class EmergencyLightBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(EmergencyLightBehaviour, engine::Behaviour)
public:
    // The laboratory's light: the blowtorch lock reaches it here.
    static inline engine::Ref<EmergencyLightBehaviour> instance;

    engine::Ref<engine::GameObject> enabledLight;  // the lamp lit
    engine::Ref<engine::GameObject> disabledLight; // the lamp unlit
    engine::Ref<engine::GameObject> flare;         // the glow that flickers
    float flickRate = 0.25f;                       // seconds between two changes of the glow
    bool alarmOn = false;

    // Sounds the alarm and flickers for `secs` seconds of game time.
    void StartEmergencyLight(float secs);

    static void describe(engine::Describe<EmergencyLightBehaviour>& d);

protected:
    void awake() override;

private:
    int alarm_ = 0; // the running alarm; an older one's flicker stops when it sees a newer one

    engine::Routine alarm(float secs, int id);
    engine::Routine flicker(int id);
};

} // namespace game
