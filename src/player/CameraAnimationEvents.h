// CameraAnimationEvents: the sounds of the player's scripted camera moves. It sits on the object
// of the camera's animator, whose clips call these by name: the climb in through the window
// (the creak, two splashes of the sink, the heartbeat) and the jump from the tree's branch.
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace game {

class CameraAnimationEvents : public engine::Behaviour {
    ENGINE_COMPONENT(CameraAnimationEvents, engine::Behaviour)
public:
    std::string ultimoSonido; // the cue of the last event, empty for a silent one

    void OnEnterHouse();
    void OnEnterHouse2();
    void OnEnterHouse3();
    void OnEnterHouse4();
    void OnJumpFromBranch();
    void OnLandFromBranch();

    static void describe(engine::Describe<CameraAnimationEvents>& d);

private:
    void sonar(std::string_view cue);
};

} // namespace game
