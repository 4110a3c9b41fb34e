// Dispatch of animation events to component methods.
#include "engine/anim/AnimationEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>

namespace engine {

namespace {

// The receiving method of an event: the most derived one of that name.
const MethodInfo* receiverOf(const Component& c, std::string_view name) {
    // Walks from the back so that the last entry wins when a name appears more than once; this
    // relies on derived methods being listed after inherited ones.
    const auto& methods = c.description().methods;
    for (auto it = methods.rbegin(); it != methods.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

constexpr int kMaxLoopsPerStep = 100;

} // namespace

// A method may destroy the receiver or change its components, so the loop checks `alive` and reads
// the component count again before each call.
int sendAnimationEvent(GameObject& receiver, const AnimationEvent& event,
                       std::string_view clipName) {
    int called = 0;
    const Ref<GameObject> alive(&receiver);
    for (std::size_t i = 0; alive && i < receiver.components().size(); ++i) {
        Component& c = *receiver.components()[i];
        const MethodInfo* m = receiverOf(c, event.function);
        if (!m) continue;
        FieldValue arg;
        if (m->parameters.size() == 1) {
            switch (m->parameters[0]) {
            case FieldKind::Int:
                arg.value = event.intParameter;
                break;
            case FieldKind::Float:
                arg.value = event.floatParameter;
                break;
            case FieldKind::String:
                arg.value = event.stringParameter;
                break;
            default:
                Log::warning("animation event {} of clip '{}': {}.{} takes a parameter an "
                             "event cannot give",
                             event.function, clipName, c.type().name, event.function);
                // Leaves the switch and goes on to the next component. This one is not counted, so
                // the "no receiver" warning can follow as well.
                continue;
            }
        } else if (!m->parameters.empty()) {
            Log::warning("animation event {} of clip '{}': {}.{} takes more than one parameter",
                         event.function, clipName, c.type().name, event.function);
            continue;
        }
        std::span<const FieldValue> args;
        // The span only points at `arg`, which lives until the end of this pass and so outlasts
        // the call.
        if (!m->parameters.empty()) args = std::span<const FieldValue>(&arg, 1);
        if (m->call(c, args)) ++called;
    }
    if (called == 0)
        Log::warning("animation event {} of clip '{}' on '{}' has no receiver", event.function,
                     clipName, alive ? receiver.name() : std::string("(destroyed)"));
    return called;
}

void sendClipEvents(GameObject& receiver, const AnimationClip& clip, double from, double to,
                    bool includeFrom) {
    if (clip.events.empty() || to < from || (to == from && !includeFrom)) return;
    // The window leaves out `from` and includes `to`, so back-to-back steps send an event once:
    // with steps 0 to 0.25 and 0.25 to 0.5, an event at 0.25 goes out in the first only.
    // `includeFrom` lets the very first step send events at its start.
    auto inWindow = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
    const Ref<GameObject> alive(&receiver);
    if (!clip.loop) {
        for (const AnimationEvent& e : clip.events)
            if (alive && inWindow(e.time)) sendAnimationEvent(receiver, e, clip.name);
        return;
    }
    const double length = clip.length;
    // For a 1 s clip and a step from 0.9 to 2.1, the loops are 0 to 2. An event at 0.25 is tried
    // at 0.25, 1.25 and 2.25, and only 1.25 is in the window.
    long long first = static_cast<long long>(std::floor(from / length));
    const long long last = static_cast<long long>(std::floor(to / length));
    if (last - first >= kMaxLoopsPerStep) {
        Log::warning("clip '{}' on '{}' skipped {} loops in one step; their events are dropped",
                     clip.name, receiver.name(), last - first - kMaxLoopsPerStep + 1);
        // Keeps the latest loops: with loops 0 to 150, `first` becomes 51, which leaves 100 loops
        // and reports 51 skipped.
        first = last - kMaxLoopsPerStep + 1;
    }
    for (long long k = first; k <= last; ++k)
        for (const AnimationEvent& e : clip.events) {
            const double t = static_cast<double>(k) * length + e.time;
            // `alive` is tested for each event because an earlier one may have destroyed the
            // receiver.
            if (alive && inWindow(t)) sendAnimationEvent(receiver, e, clip.name);
        }
}

} // namespace engine
