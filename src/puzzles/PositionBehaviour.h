// PositionBehaviour: one marker of a place, set in the scene. At start it registers with the
// scene's PositionsController; the type and the flags count only on the place's centre marker.
#pragma once

#include "engine/core/Component.h"
#include "puzzles/PositionPlace.h"
#include "puzzles/PositionType.h"

namespace game {

class PositionBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(PositionBehaviour, engine::Behaviour)
public:
    PositionPlace place = PositionPlace::COCINA;
    // Reflected as "type" (the C++ name `type` is the component's run-time type).
    PositionType placeType = PositionType::COMUN;
    bool isCenter = false;
    bool canStartVorhask = false;
    bool onlyIfFollowingPlayer = false;

    static void describe(engine::Describe<PositionBehaviour>& d);

protected:
    void start() override;
};

} // namespace game
