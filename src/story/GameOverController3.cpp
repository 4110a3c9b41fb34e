// The pig's game-over sequence.
#include "story/GameOverController3.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace game {

// Stages the pig's attack as a chain of steps. begin() clears the world's pig away and starts the
// breathing cue, OnStartVK brings on the butcher and the sequence's own pig, and AttackPig sends
// that pig to the attack point. The end of that run calls StartEatPlayer, so the eating follows
// from the tween and needs no timer of its own.
void GameOverController3::begin() {
    if (hideWorldPig) hideWorldPig();
    Play("respiracion");
}

void GameOverController3::OnStartVK() {
    Subtitle("vk_voice_gameover_03", 10.0f, 8.0f);
    // Voice and subtitle share the 8 s delay so that they start together; the subtitle then stays
    // for 10 s, from 8 s to 18 s. With no butcher wired, the voice still plays, without a
    // position.
    PlayAt("vorhask_gameover_pig", vorhask ? &vorhask->transform() : nullptr, 1.0f, 8.0f);
    if (vorhask) vorhask->gameObject().setActive(true);
    if (pig) pig->gameObject().setActive(true);
}

void GameOverController3::AttackPig() {
    if (vorhask) vorhask->crossFade("idle1", 0.35f);
    if (pig) pig->crossFade("run");
    // Without both transforms the pig only changes its clip, and the eating is not reached from
    // here, since the tween's completion is what starts it.
    if (!pigParent || !attackPoint) return;
    // The callback runs a second after this method has returned, so it holds a Ref and tests it
    // instead of capturing a bare this.
    const engine::Ref<GameOverController3> self(this);
    engine::tween::move(*pigParent, attackPoint->position(), 1.0f)
        .setEase(customPigRun)
        .onComplete([self] {
            if (self) self->StartEatPlayer();
        });
}

void GameOverController3::StartEatPlayer() {
    ShowBlood();
    if (!pig) return;
    pig->crossFade("start_eat");
    // Queued behind "start_eat", so the loop takes over when that clip is done instead of cutting
    // it off.
    pig->playQueued("eat_loop");
}

void GameOverController3::PlayPigSound(const std::string& soundName) {
    engine::Log::info("Play pig sound = {}", soundName);
    engine::AudioManager* a = engine::AudioManager::current();
    if (!a || !pig) return;
    if (a->playCueAttached(soundName, pig->transform()))
        engine::Log::info("Played sound {}", soundName);
}

void GameOverController3::describe(engine::Describe<GameOverController3>& d) {
    d.doc("the third game-over sequence: the pig");
    d.field(ENGINE_MEMBER(vorhask)).doc("the butcher's animator");
    d.field(ENGINE_MEMBER(pig)).doc("the sequence's pig, with its clips");
    d.field(ENGINE_MEMBER(pigParent)).doc("what carries the pig");
    d.field(ENGINE_MEMBER(attackPoint)).doc("where the pig runs to");
    d.field(ENGINE_MEMBER(customPigRun)).doc("easing of the pig's run");
    d.method(ENGINE_MEMBER(OnStartVK)).doc("the butcher and his pig appear");
    d.method(ENGINE_MEMBER(AttackPig)).doc("the pig runs at the player");
    d.method(ENGINE_MEMBER(StartEatPlayer)).doc("the pig eats");
    d.method(ENGINE_MEMBER(PlayPigSound)).doc("a cue at the pig");
}

} // namespace game
