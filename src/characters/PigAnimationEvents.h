// PigAnimationEvents: on the pig's model, the sounds its clips' events ask for: a step, and now
// and then a grunt while it runs.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PigAnimationEvents : public engine::Behaviour {
    ENGINE_COMPONENT(PigAnimationEvents, engine::Behaviour)
public:
    void OnStep();
    // One run in five grunts.
    void NoiseWhileRunning();
    static void describe(engine::Describe<PigAnimationEvents>& d);
};

} // namespace game
