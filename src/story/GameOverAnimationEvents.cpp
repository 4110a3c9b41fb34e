// The game-over clips' event receiver.
#include "story/GameOverAnimationEvents.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "story/GameOverController.h"
#include "story/GameOverController2.h"
#include "story/GameOverController3.h"
#include "story/GameOverController4.h"

namespace game {

namespace {

// Turns the events of the game-over clips into sounds or into calls on the sequence they belong
// to. The sequence is looked up by type at each event and not kept, so an event whose sequence is
// not found does nothing. Sounds that need no sequence object go through the static helpers of
// GameOverSequence or straight to the audio manager. The first sequence's receiver also starts its
// kitchen scene by itself, when it is enabled.
template <typename T>
T* sequence() {
    return engine::scenes().findFirst<T>();
}

engine::AudioManager* audio() {
    return engine::AudioManager::current();
}

} // namespace

void GameOverAnimationEvents::onEnable() {
    // Only the receiver marked gameover1 starts the kitchen, and only once: enabling it again must
    // not restart the sounds and the butcher's cooking clip.
    if (!gameover1 || enabledOnce_) return;
    enabledOnce_ = true;
    GameOverSequence::PlayAt("kitchen_main", vorhask ? &vorhask->transform() : nullptr, 0.6f);
    // The knife follows 2 s after the kitchen sound, through the same method that is registered
    // for the clips.
    invoke("PlayKnifeSound", 2.0f, [this] { PlayKnifeSound(); });
    if (vorhask) vorhask->crossFade("idle_cocinar", 0.2f);
}

void GameOverAnimationEvents::PlayKnifeSound() {
    GameOverSequence::PlayAt("kitchen_knife", vorhask ? &vorhask->transform() : nullptr, 0.6f);
}

void GameOverAnimationEvents::PlayerSeeLeg() {
    engine::AudioManager* a = audio();
    if (!a) return;
    a->fadeGroup("respiracion", 0.0f, 0.15f);
    a->playCue("player_scream_gameover");
    a->fadeGroup("respiracion", 0.25f, 2.0f);
}

void GameOverAnimationEvents::Vuelta() {
    if (vorhask) vorhask->crossFade("vuelta_cocinar", 0.2f);
    // The heartbeat does not depend on the animator: with vorhask empty only the cross-fade is
    // left out.
    GameOverSequence::Play("palpitacion", 0.5f);
}

void GameOverAnimationEvents::EndAnimation() {
    if (auto* s = sequence<GameOverController>()) s->OnEndAnimation();
}
// Each sequence has its own end event because the receiver is not told which one is playing; the
// method name alone picks the controller type.
void GameOverAnimationEvents::EndAnimation2() {
    if (auto* s = sequence<GameOverController2>()) s->OnEndAnimation();
}
void GameOverAnimationEvents::StartVK() {
    // For the second sequence this ends in GameOverController2::OnStartVK, which shows the
    // butcher's model.
    if (auto* s = sequence<GameOverController2>()) s->OnStartVK();
}
// This event and PigEatsPlayer play their cues directly, so they sound even when no third
// controller is found.
void GameOverAnimationEvents::PlayerScreamGameover3() {
    GameOverSequence::Play("player_scream_gameover");
}
void GameOverAnimationEvents::PigEatsPlayer() {
    GameOverSequence::Play("pig_noise");
}
void GameOverAnimationEvents::StartVK_GameOver3() {
    if (auto* s = sequence<GameOverController3>()) s->OnStartVK();
}
void GameOverAnimationEvents::AttackPig() {
    if (auto* s = sequence<GameOverController3>()) s->AttackPig();
}
void GameOverAnimationEvents::OnEndAnimationGameOver3() {
    if (auto* s = sequence<GameOverController3>()) s->OnEndAnimation();
}
// The sound name comes with the event and is handed on unchanged.
void GameOverAnimationEvents::PlayPigSound(const std::string& soundName) {
    if (auto* s = sequence<GameOverController3>()) s->PlayPigSound(soundName);
}
// The fourth sequence reports the end of its two parts separately, each to its own handler.
void GameOverAnimationEvents::OnEndAnimationGameOver4_part1() {
    if (auto* s = sequence<GameOverController4>()) s->OnEndAnimationPart1();
}
void GameOverAnimationEvents::OnEndAnimationGameOver4_part2() {
    if (auto* s = sequence<GameOverController4>()) s->OnEndAnimationPart2();
}
void GameOverAnimationEvents::OnStartVKGameOver4() {
    if (auto* s = sequence<GameOverController4>()) s->OnStartVK();
}

// The blow sounds for whatever id arrives; the id chooses the scream. Ids 0 and 2 share
// player_scream, 1 takes player_scream_gameover2-1 and 3 takes player_scream_gameover2-2. Only
// blow 0 also shows the blood.
void GameOverAnimationEvents::PlayAttackSound(int id) {
    GameOverSequence::Play("hit_player");
    static const char* const screams[] = {"player_scream", "player_scream_gameover2-1",
                                          "player_scream", "player_scream_gameover2-2"};
    // This must stay ahead of the lookup: the table has four entries, so an id of 4 would read
    // past its end. A longer table needs a higher limit here.
    if (id < 0 || id > 3) return;
    GameOverSequence::Play(screams[id], 1.0f, 0.05f);
    if (id == 0) GameOverSequence::ShowBlood();
}

void GameOverAnimationEvents::describe(engine::Describe<GameOverAnimationEvents>& d) {
    d.doc("relays the game-over clips' events to the sequence that plays");
    d.field(ENGINE_MEMBER(vorhask)).doc("the butcher's animator of the first sequence");
    d.field(ENGINE_MEMBER(gameover1)).doc("this receiver belongs to the first sequence");
    d.method(ENGINE_MEMBER(PlayKnifeSound));
    d.method(ENGINE_MEMBER(PlayerSeeLeg));
    d.method(ENGINE_MEMBER(Vuelta));
    d.method(ENGINE_MEMBER(EndAnimation));
    d.method(ENGINE_MEMBER(EndAnimation2));
    d.method(ENGINE_MEMBER(StartVK));
    // Its body is empty, so an event that calls it has no effect.
    d.method(ENGINE_MEMBER(StartVKAnimation));
    d.method(ENGINE_MEMBER(PlayerScreamGameover3));
    d.method(ENGINE_MEMBER(PigEatsPlayer));
    d.method(ENGINE_MEMBER(StartVK_GameOver3));
    d.method(ENGINE_MEMBER(AttackPig));
    d.method(ENGINE_MEMBER(OnEndAnimationGameOver3));
    d.method(ENGINE_MEMBER(PlayPigSound));
    d.method(ENGINE_MEMBER(PlayAttackSound));
    d.method(ENGINE_MEMBER(OnEndAnimationGameOver4_part1));
    d.method(ENGINE_MEMBER(OnEndAnimationGameOver4_part2));
    d.method(ENGINE_MEMBER(OnStartVKGameOver4));
}

} // namespace game
