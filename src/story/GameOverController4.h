// GameOverController4: the fourth game-over sequence, the laboratory, in two shots: the pot,
// the eyes close, then the butcher's caress; it takes 4 s longer to reach the menu.
#pragma once

#include "story/GameOverSequence.h"

namespace game {

class GameOverController4 : public GameOverSequence {
    ENGINE_COMPONENT(GameOverController4, GameOverSequence)
public:
    // cameraAnimation is the first shot's camera clip ("camera_olla").
    engine::Ref<engine::GameObject> ollaCam;
    engine::Ref<engine::Animation> camera_acariciar;
    engine::Ref<engine::Animator> vorhask_olla;
    engine::Ref<engine::Animator> vorhask_acariciar;
    bool secondShot = false;

    void OnStartVK();
    void OnEndAnimationPart1();
    void OnEndAnimationPart2();
    void SecondShot();

    static void describe(engine::Describe<GameOverController4>& d);

protected:
    float farPlane() const override { return 40.0f; }
    const char* cameraClip() const override { return "gameover4_camera"; }
    void begin() override;
    engine::Routine waitForLoadScene() override;
};

} // namespace game
