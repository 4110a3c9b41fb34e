// Timeline loading and playback.
#include "engine/anim/PlayableDirector.h"

#include "engine/anim/AnimJson.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

namespace engine {

// Turns timeline JSON into a shared read-only asset and plays it on an object. Parsing checks the
// data and sorts the cues; loading adds a cache keyed by full path. Each update calls advance,
// which moves time_, applies the transform and activation tracks at the new time and then fires
// the cues passed on the way. Tracks depend on the current time alone and can be evaluated at
// will, while cues depend on the interval covered, so sentStart_ records whether the starting
// instant has had its turn. setAsset, stop and setTime change the time together with that flag.
std::shared_ptr<const TimelineAsset> parseTimeline(std::string_view text, std::string_view where) {
    animjson::Reader r(where);
    auto a = std::make_shared<TimelineAsset>();
    // A lambda, so that a failed check can simply return false: the error is then logged once
    // below and the half-filled asset is dropped. Callers get a whole timeline or null.
    auto load = [&]() -> bool {
        auto json = r.parse(text);
        if (!json) return false;
        const animjson::Json& j = *json;
        if (!r.string(j, "name", "(top)", a->name) ||
            !r.number(j, "duration", "(top)", a->duration, true))
            return false;
        if (a->duration <= 0.0f) return r.fail("duration", "must be more than 0 s");
        if (auto t = j.find("transforms"); t != j.end()) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = a->name.empty() ? std::string(where) : a->name;
            clip->length = a->duration;
            if (!r.bones(*t, "transforms", clip->tracks)) return false;
            a->transforms = std::move(clip);
        }
        if (auto act = j.find("activations"); act != j.end()) {
            if (!act->is_array()) return r.fail("activations", "expected a list");
            for (std::size_t i = 0; i < act->size(); ++i) {
                const animjson::Json& e = (*act)[i];
                const std::string at = fmt::format("activations[{}]", i);
                if (!e.is_object()) return r.fail(at, "expected an object");
                TimelineActivation track;
                if (!r.string(e, "target", at, track.target, true)) return false;
                auto ranges = e.find("active");
                if (ranges == e.end() || !ranges->is_array())
                    return r.fail(at, "expected 'active': a list of [start, end] ranges");
                for (std::size_t k = 0; k < ranges->size(); ++k) {
                    const animjson::Json& range = (*ranges)[k];
                    const std::string rat = fmt::format("{}.active[{}]", at, k);
                    if (!range.is_array() || range.size() != 2 || !range[0].is_number() ||
                        !range[1].is_number())
                        return r.fail(rat, "expected [start, end]");
                    const float s = range[0].get<float>(), en = range[1].get<float>();
                    if (en < s) return r.fail(rat, "the range ends before it starts");
                    track.ranges.emplace_back(s, en);
                }
                a->activations.push_back(std::move(track));
            }
        }
        if (auto cues = j.find("cues"); cues != j.end()) {
            if (!cues->is_array()) return r.fail("cues", "expected a list");
            for (std::size_t i = 0; i < cues->size(); ++i) {
                const animjson::Json& e = (*cues)[i];
                const std::string at = fmt::format("cues[{}]", i);
                if (!e.is_object()) return r.fail(at, "expected an object");
                TimelineCue cue;
                // If a cue has several of these keys, the first in this order wins: 'animator',
                // then 'animation', then 'signal'.
                const char* key = e.contains("animator")    ? "animator"
                                  : e.contains("animation") ? "animation"
                                  : e.contains("signal")    ? "signal"
                                                            : nullptr;
                if (!key) return r.fail(at, "expected 'animator', 'animation' or 'signal'");
                cue.kind = key[0] == 's'                    ? TimelineCue::Kind::Signal
                           : std::string(key) == "animator" ? TimelineCue::Kind::Animator
                                                            : TimelineCue::Kind::Animation;
                if (!r.event(e, at, key, cue.event) || !r.string(e, "target", at, cue.target) ||
                    !r.number(e, "fade", at, cue.fade))
                    return false;
                // Both ends are allowed: a cue at 5 s in a 5 s timeline still fires, because
                // fireCues includes the end of its interval.
                if (cue.event.time < 0.0f || cue.event.time > a->duration)
                    return r.fail(at, fmt::format("time {} is outside the timeline (0 to {} s)",
                                                  cue.event.time, a->duration));
                a->cues.push_back(std::move(cue));
            }
            // fireCues runs through the list front to back, so this is also the firing order. The
            // sort is stable so that cues at the same time keep their order in the file.
            std::stable_sort(a->cues.begin(), a->cues.end(),
                             [](const TimelineCue& x, const TimelineCue& y) {
                                 return x.event.time < y.event.time;
                             });
        }
        return true;
    };
    if (!load()) {
        Log::error("timeline not loaded: {}", r.error());
        return nullptr;
    }
    return a;
}

std::shared_ptr<const TimelineAsset> loadTimeline(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const TimelineAsset>> cache;
    const std::string full = animationAssetPath(path);
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    auto text = animjson::readTextFile(full);
    if (!text) {
        Log::error("timeline not loaded: {}: cannot read the file", full);
        return nullptr;
    }
    auto a = parseTimeline(*text, full);
    // Only successes are stored, so a file that could not be read or parsed is tried again at the
    // next call.
    if (a) cache[full] = a;
    return a;
}

// ---- director

void PlayableDirector::setAsset(std::shared_ptr<const TimelineAsset> asset) {
    // playing_ is left alone: a director that is playing goes on with the new timeline from 0,
    // cues at 0 included.
    asset_ = std::move(asset);
    time_ = 0.0;
    sentStart_ = false;
}

float PlayableDirector::duration() const {
    return asset_ ? asset_->duration : 0.0f;
}

void PlayableDirector::play() {
    SKIP_IF(!asset_, fmt::format("director on '{}' has no timeline", gameObject().name()));
    playing_ = true;
}

void PlayableDirector::pause() {
    playing_ = false;
}

void PlayableDirector::stop() {
    const bool was = playing_;
    playing_ = false;
    time_ = 0.0;
    sentStart_ = false;
    // Called last, with the state already rewound, so the callback may call play() and start over
    // from 0. After a pause playing_ is false, and stop() then rewinds without calling it.
    if (was && stopped) stopped();
}

void PlayableDirector::setTime(float seconds) {
    // On a 5 s timeline 7 becomes 5; without a timeline duration() is 0 and so is the time. Unlike
    // stop(), a jump to 0 does not let the cues at 0 fire.
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(duration()));
    sentStart_ = true; // cues at the new time itself are skipped as well
}

GameObject* PlayableDirector::resolve(const std::string& path) const {
    if (path.empty()) return &gameObject();
    if (path.front() == '/') return gameObject().scene().find(path);
    Transform* t = transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

void PlayableDirector::applyTracks() {
    if (!asset_) return;
    const float t = static_cast<float>(time_);
    if (asset_->transforms) {
        mixer_.setRoot(&transform());
        mixer_.begin();
        mixer_.add(asset_->transforms, t, 1.0f);
        mixer_.apply();
    }
    for (const TimelineActivation& a : asset_->activations) {
        GameObject* g = resolve(a.target);
        if (!g) continue;
        // With the ranges [0, 2.5] and [4, 5] the object is shown at 0 and 4 and hidden at 2.5 and
        // 3. A track with an empty list keeps it hidden.
        const bool active = std::any_of(a.ranges.begin(), a.ranges.end(), [&](const auto& r) {
            return t >= r.first && t < r.second;
        });
        if (g->activeSelf() != active) g->setActive(active);
    }
}

void PlayableDirector::evaluate() {
    applyTracks();
}

void PlayableDirector::fireCue(const TimelineCue& cue) {
    GameObject* g = resolve(cue.target);
    SKIP_IF(!g, fmt::format("timeline '{}' on '{}': no object '{}'", asset_->name,
                            gameObject().name(), cue.target));
    switch (cue.kind) {
    case TimelineCue::Kind::Animator: {
        auto* animator = g->getComponent<Animator>();
        SKIP_IF(!animator,
                fmt::format("timeline '{}': '{}' has no animator", asset_->name, g->name()));
        if (cue.fade > 0.0f)
            animator->crossFade(cue.event.function, cue.fade, 0.0f);
        else
            animator->play(cue.event.function, 0.0f);
        break;
    }
    case TimelineCue::Kind::Animation: {
        auto* animation = g->getComponent<Animation>();
        SKIP_IF(!animation, fmt::format("timeline '{}': '{}' has no clip-list animation",
                                        asset_->name, g->name()));
        animation->play(cue.event.function);
        break;
    }
    case TimelineCue::Kind::Signal:
        sendAnimationEvent(*g, cue.event, asset_->name);
        break;
    }
}

// Takes the cues after `from` up to and including `to`, so that consecutive steps share no
// instant: steps from 0 to 0.1 and from 0.1 to 0.2 fire a cue at 0.1 once. includeFrom adds the
// lower end for the first step after a start and for the new pass of a loop.
void PlayableDirector::fireCues(double from, double to, bool includeFrom) {
    auto keep = asset_; // a cue may change the asset
    for (const TimelineCue& c : keep->cues) {
        const double t = c.event.time;
        if ((t > from || (includeFrom && t == from)) && t <= to) fireCue(c);
    }
}

void PlayableDirector::advance(float seconds) {
    if (!playing_ || !asset_) return;
    auto keep = asset_;
    const double end = keep->duration;
    const double from = time_;
    const bool includeFrom = !sentStart_;
    // Set before the cues run, so that a cue calling stop() can clear it again and the next play()
    // starts afresh.
    sentStart_ = true;
    double to = time_ + seconds;
    bool finished = false;
    if (to >= end) {
        if (wrapMode == DirectorWrapMode::Loop) {
            time_ = end;
            applyTracks();
            fireCues(from, end, includeFrom);
            if (!playing_) return; // a cue stopped it
            // Example for a 5 s loop: from 4.9 a step of 0.3 reaches 5.2, so the cues after 4.9 up
            // to 5 have fired above, the time wraps to 0.2 and the cues from 0 to 0.2 follow. The
            // remainder stays below the end even when a step is longer than the timeline.
            to = std::fmod(to - end, end);
            time_ = to;
            applyTracks();
            fireCues(0.0, to, true);
            return;
        }
        // In Hold mode playing_ stays true at the end. Later steps then run from the end to the
        // end, so the tracks are applied again but no cue repeats.
        to = end;
        finished = wrapMode == DirectorWrapMode::None;
    }
    time_ = to;
    // Tracks go before cues, so that an object shown by an activation track at this time is
    // already switched on when a cue reaches it.
    applyTracks();
    fireCues(from, to, includeFrom);
    if (finished && playing_) stop();
}

void PlayableDirector::awake() {
    mixer_.setRoot(&transform());
    if (!asset_ && !timelinePath.empty()) asset_ = loadTimeline(timelinePath);
}

void PlayableDirector::onEnable() {
    // autoPlayed_ is set once, so enabling the object again does not restart a director that was
    // paused or stopped. Without a timeline it stays unset, and a later enabling can still start
    // playback.
    if (playOnAwake && !autoPlayed_ && asset_) {
        autoPlayed_ = true;
        play();
    }
}

void PlayableDirector::update() {
    advance(Engine::get().time().deltaTime());
}

void PlayableDirector::describe(Describe<PlayableDirector>& d) {
    d.field("timeline", &Self::timelinePath).doc("timeline file, loaded when it wakes");
    d.field(ENGINE_MEMBER(playOnAwake)).doc("plays when first enabled");
    d.field(ENGINE_MEMBER(wrapMode)).doc("at the end: stop, hold the last frame or loop");
    // Written through setTime, so a jump skips the cues in between.
    d.property(ENGINE_MEMBER(time), &PlayableDirector::setTime)
        .state()
        .unit("s")
        .range(0, std::nullopt)
        .doc("where playback is on the timeline");
    d.method("Play", &Self::play).doc("plays from the current time, from the start after a stop");
    d.method("Stop", &Self::stop).doc("ends playback and rewinds");
    d.method("Pause", &Self::pause);
}

} // namespace engine
