// GameOverAnimationEvents: receives the game-over clips' events (on the animated cameras and
// models) and relays them to the sequence that plays, found in the scene by its type.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

#include <string>

namespace game {

class GameOverAnimationEvents : public engine::Behaviour {
    ENGINE_COMPONENT(GameOverAnimationEvents, engine::Behaviour)
public:
    engine::Ref<engine::Animator> vorhask; // the butcher of the first sequence
    bool gameover1 = false;                // on the first sequence's receiver

    void PlayKnifeSound();
    void PlayerSeeLeg();
    void Vuelta();
    void EndAnimation();
    void EndAnimation2();
    void StartVK();
    void StartVKAnimation() {}
    void PlayerScreamGameover3();
    void PigEatsPlayer();
    void StartVK_GameOver3();
    void AttackPig();
    void OnEndAnimationGameOver3();
    void PlayPigSound(const std::string& soundName);
    void PlayAttackSound(int id);
    void OnEndAnimationGameOver4_part1();
    void OnEndAnimationGameOver4_part2();
    void OnStartVKGameOver4();

    static void describe(engine::Describe<GameOverAnimationEvents>& d);

protected:
    void onEnable() override;

private:
    bool enabledOnce_ = false;
};

} // namespace game
