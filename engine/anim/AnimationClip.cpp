// Clip sampling and the clip file loader.
#include "engine/anim/AnimationClip.h"

#include "engine/anim/AnimJson.h"
#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace engine {

namespace {

// Needs keys in ascending time order. The search finds the first key later than `time`, and the
// one before it opens the segment: with keys at 0, 0.5 and 1 s and a time of 0.5, it stops at
// index 2 and the result is 1.
template <typename Key>
std::size_t segmentOf(const std::vector<Key>& keys, float time) {
    // The index of the last key at or before `time` (keys.size() > 1, time inside the keys).
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    return static_cast<std::size_t>(it - keys.begin()) - 1;
}

// Needs at least one key, which sample() checks for each channel. The early returns hold the first
// and last values outside the keys, so past them a key exists on both sides of `time`.
template <typename Key, typename Mix>
auto sampleKeys(const std::vector<Key>& keys, float time, bool step, Mix mix) {
    if (time <= keys.front().time || keys.size() == 1) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const std::size_t i = segmentOf(keys, time);
    const Key& a = keys[i];
    if (step) return a.value;
    const Key& b = keys[i + 1];
    // Keys at 0 and 0.5 s sampled at 0.125 s give a fraction of 0.25. The divisor cannot be zero,
    // even when keys share a time: the search steps past all the keys at or before `time`, so
    // b.time is later than both `time` and a.time.
    return mix(a.value, b.value, (time - a.time) / (b.time - a.time));
}

glm::vec3 lerp3(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

// A function-local static is built at first use, so a caller that runs during static
// initialization still finds it constructed.
std::string& assetRoot() {
    static std::string root;
    return root;
}

// Until a loader is installed this holds an empty std::function, which tests false;
// loadAnimationClip() checks that before calling it.
ModelClipLoader& modelClipLoader() {
    static ModelClipLoader loader;
    return loader;
}

} // namespace

// A channel without keys stays unset in the pose instead of getting a default value, so a reader
// can tell "not animated" from "animated to zero".
BonePose AnimationClip::sample(const BoneTrack& track, float time) {
    BonePose pose;
    if (!track.position.empty())
        pose.position = sampleKeys(track.position, time, track.positionStep, lerp3);
    if (!track.scale.empty()) pose.scale = sampleKeys(track.scale, time, track.scaleStep, lerp3);
    // Rotations need slerp, which keeps them unit length and turns at an even rate; the linear mix
    // used for the other channels would do neither.
    if (!track.rotation.empty())
        pose.rotation = sampleKeys(
            track.rotation, time, track.rotationStep,
            [](const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); });
    return pose;
}

// A looping clip gives a time in [0, length), so a play time of exactly `length` gives 0, while a
// clip that does not loop gives `length` there.
float AnimationClip::clipTime(float playTime) const {
    // Without this, fmod by a zero length would give NaN.
    if (length <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(playTime, 0.0f, length);
    float t = std::fmod(playTime, length);
    // fmod keeps the sign of the play time: -0.25 s in a 1 s clip gives -0.25, which becomes 0.75.
    if (t < 0.0f) t += length;
    return t;
}

// The pointer goes into `tracks`, so it holds only while the clip lives and that vector is
// unchanged. Null when the clip has no track for the path.
const BoneTrack* AnimationClip::track(std::string_view path) const {
    for (const BoneTrack& t : tracks)
        if (t.path == path) return &t;
    return nullptr;
}

std::shared_ptr<const AnimationClip> parseAnimationClip(std::string_view text,
                                                        std::string_view where) {
    animjson::Reader r(where);
    auto clip = std::make_shared<AnimationClip>();
    // Each step returns false at the first problem and leaves the message in the reader, so one
    // place below logs it and drops the half-built clip.
    auto load = [&]() -> bool {
        auto json = r.parse(text);
        if (!json) return false;
        const animjson::Json& j = *json;
        if (!r.string(j, "name", "(top)", clip->name) || !r.boolean(j, "loop", "(top)", clip->loop))
            return false;
        if (auto b = j.find("bones"); b != j.end() && !r.bones(*b, "bones", clip->tracks))
            return false;
        // The default length is the latest last key over all channels. It is stored before
        // "length" is read, so a clip with neither keys nor a length ends up at 0 and is refused.
        float lastKey = 0.0f;
        for (const BoneTrack& t : clip->tracks) {
            if (!t.position.empty()) lastKey = std::max(lastKey, t.position.back().time);
            if (!t.rotation.empty()) lastKey = std::max(lastKey, t.rotation.back().time);
            if (!t.scale.empty()) lastKey = std::max(lastKey, t.scale.back().time);
        }
        clip->length = lastKey;
        if (!r.number(j, "length", "(top)", clip->length)) return false;
        if (clip->length <= 0.0f) return r.fail("length", "a clip must last more than 0 s");
        if (auto e = j.find("events"); e != j.end()) {
            if (!e->is_array()) return r.fail("events", "expected a list");
            for (std::size_t i = 0; i < e->size(); ++i) {
                const std::string at = fmt::format("events[{}]", i);
                AnimationEvent ev;
                if (!r.event((*e)[i], at, "function", ev)) return false;
                // Checked against the final length, so events have to be read after it. Both ends
                // are allowed.
                if (ev.time < 0.0f || ev.time > clip->length)
                    return r.fail(at, fmt::format("time {} is outside the clip (0 to {} s)",
                                                  ev.time, clip->length));
                clip->events.push_back(std::move(ev));
            }
            // sendClipEvents() walks the list from front to back, so this order is the sending
            // order. The stable sort keeps events at the same time in file order.
            std::stable_sort(
                clip->events.begin(), clip->events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
        return true;
    };
    if (!load()) {
        Log::error("animation clip not loaded: {}", r.error());
        return nullptr;
    }
    // An unnamed clip takes the file name up to its first dot: "puppet/walk.v2.json" becomes
    // "walk".
    if (clip->name.empty()) {
        const std::string w(where);
        const auto slash = w.find_last_of('/');
        std::string base = slash == std::string::npos ? w : w.substr(slash + 1);
        if (auto dot = base.find('.'); dot != std::string::npos) base.resize(dot);
        clip->name = base;
    }
    return clip;
}

// File clips are cached by full path, and the cache's shared pointer keeps them loaded after their
// users let go. Model clips go to the installed loader on each call and bypass this cache.
std::shared_ptr<const AnimationClip> loadAnimationClip(const std::string& path) {
    if (isModelClipPath(path)) {
        // Splits at the first '#': "models/cerdo.glb#eat_loop" gives the model "models/cerdo.glb"
        // and the clip "eat_loop".
        const std::size_t hash = path.find('#');
        const std::string model = path.substr(0, hash);
        const std::string clip = path.substr(hash + 1);
        if (!modelClipLoader()) {
            Log::error("animation clip not loaded: {}: no model loader in this program", path);
            return nullptr;
        }
        return modelClipLoader()(model, clip);
    }
    static std::map<std::string, std::shared_ptr<const AnimationClip>> cache;
    const std::string full = animationAssetPath(path);
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    auto text = animjson::readTextFile(full);
    if (!text) {
        Log::error("animation clip not loaded: {}: cannot read the file", full);
        return nullptr;
    }
    auto clip = parseAnimationClip(*text, full);
    // Failures are not stored, so a later call reads the file again.
    if (clip) cache[full] = clip;
    return clip;
}

void setModelClipLoader(ModelClipLoader loader) {
    modelClipLoader() = std::move(loader);
}

bool isModelClipPath(std::string_view path) {
    return path.find('#') != std::string_view::npos;
}

void setAnimationAssetRoot(std::string folder) {
    assetRoot() = std::move(folder);
}

std::string animationAssetPath(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    // A relative name that climbs out of the folder names no asset (the read fails, logged).
    if (!isContainedRelativePath(path)) return {};
    // Works on a copy, so the fallback and the added slash do not change the folder that was set.
    // A root of "data/anim" and "a/walk.json" give "data/anim/a/walk.json".
    std::string root = assetRoot();
    if (root.empty()) {
        const char* source = std::getenv("VORHASK_SOURCE_DIR");
        root = source && *source ? std::string(source) + "/assets/animations" : "assets/animations";
    }
    if (!root.empty() && root.back() != '/') root += '/';
    return root + path;
}

} // namespace engine
