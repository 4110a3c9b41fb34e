// Animation: a list of clips played directly by name, without a state machine (props, simple
// creatures, cameras). Clips can be played, cross-faded, queued after the ones playing and
// stopped; each has a state with its time, speed and weight. Events go by name to the
// components of this object, as with the Animator.
//
// A clip that does not loop stops at its end and leaves the bones at its last keys.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationState {
public:
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // never null
    float speed = 1.0f;                        // playback rate

    float length() const { return clip->length; } // seconds
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds) { time_ = seconds; }
    // Runs so far: 1 at the end of the first.
    float normalizedTime() const { return static_cast<float>(time_ / clip->length); }
    void setNormalizedTime(float t) { time_ = static_cast<double>(t) * clip->length; }
    float weight() const { return weight_; }
    bool enabled() const { return enabled_; }

private:
    friend class Animation;
    double time_ = 0.0;
    float weight_ = 0.0f;
    float targetWeight_ = 0.0f;
    float fadeRate_ = 0.0f; // weight per second towards the target
    bool enabled_ = false;
    bool sentStart_ = false;
};

class Animation : public Behaviour {
    ENGINE_COMPONENT(Animation, Behaviour)
public:
    std::vector<std::string> clipPaths; // clip files loaded at awake (under the asset folder)
    std::string defaultClip;            // the clip play() and autoplay use; empty: the first
    bool playAutomatically = true;      // plays the default clip when first updated

    // Adds a clip under its own name, or `name`; a clip already there by that name is replaced.
    void addClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    AnimationState* state(std::string_view name);
    int clipCount() const { return static_cast<int>(states_.size()); }

    // Plays a clip at full weight and stops the others; one that already plays goes on.
    bool play(std::string_view name);
    bool play() { return play(defaultName()); }
    // Fades `name` in and every other clip out over `fadeLength` seconds.
    bool crossFade(std::string_view name, float fadeLength = 0.3f);
    // Plays `name` once the clips playing now have all ended.
    bool playQueued(std::string_view name);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    // Seconds; 0 (logged) for an unknown clip.
    float clipLength(std::string_view name) const;

    // Writes the pose of the playing clips at their current times now, without advancing and
    // without events; with nothing playing, the default clip's pose at its time.
    void sample();
    // Advances by `seconds` now (what the late update does each frame).
    void advance(float seconds);

    static void describe(Describe<Animation>& d);

protected:
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

private:
    std::string defaultName() const;
    const AnimationState* find(std::string_view name) const;
    void start(AnimationState& s, float weight);
    void writePose(bool fallbackToDefault);
    void playByName(const std::string& name) { play(name); }

    std::vector<AnimationState> states_;
    std::vector<std::string> queue_;
    PoseMixer mixer_;
    bool autoPlayPending_ = false;
};

} // namespace engine
