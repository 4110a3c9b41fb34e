// OverPigDetector: the pig's back. The player climbing onto it, or getting off, is told to the
// pig it belongs to.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class OverPigDetector : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(OverPigDetector, engine::Behaviour)
public:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    static void describe(engine::Describe<OverPigDetector>& d);
};

} // namespace game
