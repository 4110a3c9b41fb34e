// The clip-list animation: playing, fading, queueing and sampling clips by name.
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Replacing a clip rewinds its state but keeps its speed, weight and whether it plays. Adding a
// new one may move the whole vector, so pointers obtained earlier from state() must not be used
// afterwards.
void Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    SKIP_IF(!clip, "no clip to add");
    if (name.empty()) name = clip->name;
    for (AnimationState& s : states_)
        if (s.name == name) {
            s.clip = std::move(clip);
            s.time_ = 0.0;
            return;
        }
    AnimationState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    states_.push_back(std::move(s));
}

const AnimationState* Animation::find(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState* Animation::state(std::string_view name) {
    // The cast is sound because this method is not const, so the state found belongs to a
    // modifiable object.
    return const_cast<AnimationState*>(find(name));
}

std::string Animation::defaultName() const {
    if (!defaultClip.empty()) return defaultClip;
    return states_.empty() ? std::string() : states_.front().name;
}

// Only a stopped state is rewound and given the starting weight. One that already plays keeps its
// time and weight, which is why play() on a running clip does not restart it.
void Animation::start(AnimationState& s, float weight) {
    if (!s.enabled_) {
        s.time_ = 0.0;
        s.sentStart_ = false;
        s.weight_ = weight;
    }
    s.enabled_ = true;
}

bool Animation::play(std::string_view name) {
    AnimationState* target = state(name);
    // The lookup comes before any change, so an unknown name leaves the running clips and the
    // queue as they were.
    SKIP_IF_RETURN(!target, false,
                   fmt::format("animation on '{}' has no clip '{}'", gameObject().name(), name));
    autoPlayPending_ = false;
    queue_.clear();
    // The others are switched off without touching their times; start() rewinds them when they are
    // next played.
    for (AnimationState& s : states_)
        if (&s != target) s.enabled_ = false;
    start(*target, 1.0f);
    // start() leaves the weight of a running clip alone, so it is forced here: a clip halfway
    // through a fade at 0.4 jumps to 1, and the fade ends.
    target->weight_ = target->targetWeight_ = 1.0f;
    target->fadeRate_ = 0.0f;
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    // A length of zero or less would make the divisions below meaningless, so it becomes an
    // immediate switch.
    if (fadeLength <= 0.0f) return play(name);
    AnimationState* target = state(name);
    SKIP_IF_RETURN(!target, false,
                   fmt::format("animation on '{}' has no clip '{}'", gameObject().name(), name));
    autoPlayPending_ = false;
    queue_.clear();
    for (AnimationState& s : states_) {
        if (&s == target || !s.enabled_) continue;
        s.targetWeight_ = 0.0f;
        // The rate comes from the current weight, so all the outgoing clips reach zero together:
        // 0.6 over 0.3 s falls by 2 per second.
        s.fadeRate_ = s.weight_ / fadeLength;
    }
    start(*target, 0.0f);
    target->targetWeight_ = 1.0f;
    // A clip already playing at 0.25 only has 0.75 left to gain, so over 0.3 s it rises by 2.5 per
    // second.
    target->fadeRate_ = (1.0f - target->weight_) / fadeLength;
    return true;
}

bool Animation::playQueued(std::string_view name) {
    SKIP_IF_RETURN(!find(name), false,
                   fmt::format("animation on '{}' has no clip '{}'", gameObject().name(), name));
    // With nothing playing there is nothing to wait for, so the clip starts now; play() also
    // cancels a pending autoplay.
    if (!isPlaying()) return play(name);
    queue_.emplace_back(name);
    return true;
}

void Animation::stop() {
    queue_.clear();
    autoPlayPending_ = false;
    for (AnimationState& s : states_) {
        s.enabled_ = false;
        s.time_ = 0.0;
    }
}

void Animation::stop(std::string_view name) {
    if (AnimationState* s = state(name)) {
        s->enabled_ = false;
        s->time_ = 0.0;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const AnimationState& s) { return s.enabled_; });
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = find(name);
    return s && s->enabled_;
}

float Animation::clipLength(std::string_view name) const {
    const AnimationState* s = find(name);
    SKIP_IF_RETURN(!s, 0.0f,
                   fmt::format("animation on '{}' has no clip '{}'", gameObject().name(), name));
    return s->length();
}

void Animation::writePose(bool fallbackToDefault) {
    mixer_.setRoot(&transform());
    mixer_.begin();
    bool any = false;
    for (const AnimationState& s : states_)
        if (s.enabled_ && s.weight_ > 0.0f) {
            mixer_.add(s.clip, s.clip->clipTime(static_cast<float>(s.time_)), s.weight_);
            any = true;
        }
    // Only sample() asks for this fallback. The default clip is posed at full weight at its own
    // stored time, without being started.
    if (!any && fallbackToDefault)
        if (const AnimationState* s = find(defaultName()))
            mixer_.add(s->clip, s->clip->clipTime(static_cast<float>(s->time_)), 1.0f);
    mixer_.apply();
}

void Animation::sample() {
    writePose(true);
}

void Animation::advance(float seconds) {
    // Autoplay waits for the first advance, so a clip started after enabling wins over the
    // default. The flag is cleared even when there are no clips, so it is not tried again until
    // the next enable.
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (!isPlaying() && !states_.empty()) play();
    }
    if (!isPlaying()) return;

    // Each step holds its own reference to the clip, so events can be sent after the loops without
    // reading states_, which a handler may change through play() or addClip().
    struct Step {
        std::shared_ptr<const AnimationClip> clip;
        double from, to;
        bool includeFrom;
    };
    std::vector<Step> steps;
    for (AnimationState& s : states_) {
        if (!s.enabled_) continue;
        const double from = s.time_;
        s.time_ += static_cast<double>(seconds) * s.speed;
        // Fades run on plain seconds, unaffected by the clip's speed. The min and max stop exactly
        // on the target, which makes the equality test below reliable: 0.9 plus 0.25 gives 1, not
        // 1.15.
        if (s.fadeRate_ > 0.0f) {
            const float change = s.fadeRate_ * seconds;
            s.weight_ = s.weight_ < s.targetWeight_ ? std::min(s.targetWeight_, s.weight_ + change)
                                                    : std::max(s.targetWeight_, s.weight_ - change);
            if (s.weight_ == s.targetWeight_) s.fadeRate_ = 0.0f;
        }
        double to = s.time_;
        // Only the event range is cut at the end; time_ keeps the overshoot. For a 1 s clip going
        // from 0.98 to 1.03, events cover up to 1.0 and the end test below still sees 1.03.
        if (!s.clip->loop && to >= s.clip->length) to = s.clip->length;
        // The last value is true only on the first step after a start, so an event at the very
        // start is included once and not again by later steps.
        steps.push_back({s.clip, from, to, !s.sentStart_});
        s.sentStart_ = true;
    }
    writePose(false);

    // Ends: clips that reached their end or faded out stop after their last pose was written.
    for (AnimationState& s : states_) {
        if (!s.enabled_) continue;
        const bool ended = !s.clip->loop && s.time_ >= s.clip->length;
        // Both weights are needed: a clip that is just fading in may still be at 0, but its target
        // is 1.
        const bool fadedOut = s.weight_ <= 0.0f && s.targetWeight_ <= 0.0f;
        if (ended || fadedOut) {
            s.enabled_ = false;
            s.time_ = 0.0;
        }
    }
    if (!isPlaying() && !queue_.empty()) {
        // play() clears the queue, so the name and the remaining entries are copied out first and
        // the rest put back afterwards. The new clip starts from 0 and joins the pose on the next
        // advance.
        const std::string next = queue_.front();
        std::vector<std::string> rest(queue_.begin() + 1, queue_.end());
        play(next);
        queue_ = std::move(rest);
    }

    // Events go out last, when the pose is written and the ends and queue are settled, so a
    // handler that calls play() or stop() is not overruled by this advance.
    GameObject& g = gameObject();
    for (const Step& st : steps)
        sendClipEvents(g, *st.clip, st.from, st.to, st.includeFrom);
}

void Animation::awake() {
    mixer_.setRoot(&transform());
    // A file that gives no clip is skipped and the rest still load; of two clips with the same
    // name, the later takes the place of the earlier.
    for (const std::string& path : clipPaths)
        if (auto clip = loadAnimationClip(path)) addClip(std::move(clip));
}

void Animation::onEnable() {
    if (playAutomatically && !isPlaying()) autoPlayPending_ = true;
}

void Animation::lateUpdate() {
    advance(Engine::get().time().deltaTime());
}

void Animation::describe(Describe<Animation>& d) {
    d.field("clips", &Self::clipPaths)
        .doc("clip files loaded when it wakes, under the asset folder");
    d.field("clip", &Self::defaultClip).doc("the clip Play and autoplay use; empty for the first");
    d.field(ENGINE_MEMBER(playAutomatically)).doc("plays the default clip when first updated");
    d.method("Play", &Self::playByName)
        .doc("plays a clip by name at full weight and stops the others");
    // The explicit signature selects the stop() without arguments from its two overloads.
    d.method<void()>("Stop", &Self::stop).doc("stops every clip");
}

} // namespace engine
