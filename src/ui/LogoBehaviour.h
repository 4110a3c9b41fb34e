// LogoBehaviour: the start-up scene's logo clip. When the clip ends, or cannot be opened or
// played, the logo goes, the loading overlay fades in and the waiting scene loads: a broken
// clip never holds up the start.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/VideoPlayer.h"

namespace game {

class LogoBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(LogoBehaviour, engine::Behaviour)
public:
    engine::Ref<engine::VideoPlayer> vp;
    bool finished = false; // the logo is over and the waiting scene is on its way

    void OnPrepared();
    void OnEnd();
    void OnError(const std::string& message);
    void LoadNextScene();

    static void describe(engine::Describe<LogoBehaviour>& d);

protected:
    void start() override;
};

} // namespace game
