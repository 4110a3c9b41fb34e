// EmergencyLightBehaviour: the alarm and the flicker of the laboratory's emergency light.
#include "story/EmergencyLightBehaviour.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Runs a timed alarm as two routines: alarm sounds the cue and swaps the lit and unlit lamps,
// while flicker blinks the glow. Both carry the number their alarm got from alarm_ and compare it
// after each wait, so raising that number is enough to retire older routines. A new call while the
// light is running therefore takes it over without stopping anything by hand.
void show(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.get()) g->setActive(shown);
}

} // namespace

void EmergencyLightBehaviour::awake() {
    instance = engine::Ref<EmergencyLightBehaviour>(this);
    // Dark until the alarm.
    show(flare, false);
    show(enabledLight, false);
    show(disabledLight, true);
}

void EmergencyLightBehaviour::StartEmergencyLight(float secs) {
    // The test comes before the number is raised, so a refused call leaves alarm_ as it was.
    if (!isActiveAndEnabled()) {
        engine::Log::warning("the emergency light {} is switched off: no alarm",
                             gameObject().name());
        return;
    }
    startRoutine(alarm(secs, ++alarm_));
}

// Example: alarm 1 starts at 0 s for 30 s and alarm 2 at 10 s for 30 s. At 30 s the first finds 2
// in alarm_ and leaves the lamp alone; the second darkens it at 40 s.
engine::Routine EmergencyLightBehaviour::alarm(float secs, int id) {
    if (engine::AudioManager* a = engine::AudioManager::current())
        a->playCueAt("alarm", transform());
    alarmOn = true;
    show(enabledLight, true);
    show(disabledLight, false);
    startRoutine(flicker(id));
    co_await engine::wait(secs);
    if (id != alarm_) co_return; // a later alarm has the light now
    ++alarm_;                    // the flicker stops at its next change
    alarmOn = false;
    show(flare, false);
    show(enabledLight, false);
    show(disabledLight, true);
}

// With a flickRate of 0.25 the glow goes off at 0.25 s and on again at 0.5 s. The number is
// checked after each wait and before the glow is touched; otherwise an outdated flicker could
// light it again after the alarm had ended.
engine::Routine EmergencyLightBehaviour::flicker(int id) {
    show(flare, true);
    show(enabledLight, true);
    for (;;) {
        co_await engine::wait(flickRate);
        if (id != alarm_) co_return;
        show(flare, false);
        co_await engine::wait(flickRate);
        if (id != alarm_) co_return;
        show(flare, true);
    }
}

void EmergencyLightBehaviour::describe(engine::Describe<EmergencyLightBehaviour>& d) {
    d.doc("the laboratory's emergency light: an alarm and a flickering glow for a set time");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(enabledLight)).doc("the lamp lit");
    d.field(ENGINE_MEMBER(disabledLight)).doc("the lamp unlit");
    d.field(ENGINE_MEMBER(flare)).doc("the glow that flickers while the alarm runs");
    d.field(ENGINE_MEMBER(flickRate))
        .unit("seconds")
        .range(0.02, std::nullopt)
        .doc("the time between two changes of the glow");
    d.field(ENGINE_MEMBER(alarmOn)).state().doc("the alarm is running");
    d.method(ENGINE_MEMBER(StartEmergencyLight)).doc("sounds the alarm and flickers for secs");
}

} // namespace game
