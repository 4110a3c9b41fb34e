// GameOverController2: the second game-over sequence: the butcher appears and strikes, blow
// after blow, with the player's screams (blood by the setting).
#pragma once

#include "story/GameOverSequence.h"

namespace game {

class GameOverController2 : public GameOverSequence {
    ENGINE_COMPONENT(GameOverController2, GameOverSequence)
public:
    engine::Ref<engine::GameObject> vorhask; // inactive until the clip calls for him

    void OnStartVK();
    static void describe(engine::Describe<GameOverController2>& d);

protected:
    const char* cameraClip() const override { return "gameover2_camera"; }
    void begin() override { Play("respiracion"); }
};

} // namespace game
