// GameOverController3: the third game-over sequence: the butcher sets his pig on the player.
// The world's pig goes first, so only one pig is ever seen.
#pragma once

#include "engine/tween/AnimationCurve.h"
#include "story/GameOverSequence.h"

namespace game {

class GameOverController3 : public GameOverSequence {
    ENGINE_COMPONENT(GameOverController3, GameOverSequence)
public:
    engine::Ref<engine::Animator> vorhask;
    engine::Ref<engine::Animation> pig; // clips "run", "start_eat", "eat_loop"
    engine::Ref<engine::Transform> pigParent;
    engine::Ref<engine::Transform> attackPoint;
    engine::AnimationCurve customPigRun = engine::AnimationCurve::linear(0, 0, 1, 1);

    void OnStartVK();
    void AttackPig();
    void StartEatPlayer();
    void PlayPigSound(const std::string& soundName);

    // Where the lead wires the world's pig at merge (the pig's singleton goes inactive).
    static inline void (*hideWorldPig)() = nullptr;

    static void describe(engine::Describe<GameOverController3>& d);

protected:
    float farPlane() const override { return 40.0f; }
    const char* cameraClip() const override { return "gameover3_camera"; }
    void begin() override;
};

} // namespace game
