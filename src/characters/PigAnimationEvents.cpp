// The pig's clip events.
#include "characters/PigAnimationEvents.h"

#include "characters/PigEvents.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"

namespace game {

namespace {

// The sound follows the pig; a model not under a pig yet carries it itself.
void playOnPig(engine::Behaviour& self, const char* cue) {
    engine::AudioManager* a = engine::AudioManager::current();
    if (!a) return;
    PigEvents* pig = PigEvents::Of(self.gameObject());
    a->playCueAttached(cue, pig ? pig->PigTransform() : self.transform());
}

} // namespace

void PigAnimationEvents::OnStep() {
    playOnPig(*this, "pig_step");
}

void PigAnimationEvents::NoiseWhileRunning() {
    if (engine::random().value() > 0.8f) playOnPig(*this, "pig_noise");
}

void PigAnimationEvents::describe(engine::Describe<PigAnimationEvents>& d) {
    d.doc("the pig's clip events: its steps and its grunts while it runs");
    d.method(ENGINE_MEMBER(OnStep)).doc("a step");
    d.method(ENGINE_MEMBER(NoiseWhileRunning)).doc("a grunt, one time in five");
}

} // namespace game
