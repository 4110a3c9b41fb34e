// Timelines for cinematics, played by a PlayableDirector on game time. A timeline has a
// duration and tracks:
//   { "name": "intro", "duration": 5,
//     "transforms": { "Rig/Camera": { "position": [[0, 0, 1, 0], [5, 0, 1, 4]] } },
//     "activations": [ { "target": "Car", "active": [[0, 2.5], [4, 5]] } ],
//     "cues": [ { "time": 1, "target": "Guard", "animator": "Scare", "fade": 0.1 },
//               { "time": 2, "target": "Car", "animation": "drive" },
//               { "time": 3, "target": "", "signal": "OnPlayCar", "int": 1 } ] }
// Targets are paths below the director's object ("" is the object itself) or scene paths
// ("/Yard/Car"). Transform tracks are keyed like clips; an activation track shows its object
// inside its ranges (start included, end excluded) and hides it outside them while the
// timeline plays; cues cross-fade an Animator (fade: share of the playing state's length, 0
// plays at once), play a clip of an Animation or call a method by name on the target's
// components (with an optional int, float or string argument).
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct TimelineActivation {
    std::string target;
    std::vector<std::pair<float, float>> ranges; // seconds [start, end)
};

struct TimelineCue {
    enum class Kind { Animator, Animation, Signal };
    Kind kind = Kind::Signal;
    std::string target;
    float fade = 0.0f;    // Animator
    AnimationEvent event; // time and name (state, clip or method) and the signal's argument
};

struct TimelineAsset {
    std::string name;
    float duration = 0.0f;                           // seconds, > 0
    std::shared_ptr<const AnimationClip> transforms; // null without transform tracks
    std::vector<TimelineActivation> activations;
    std::vector<TimelineCue> cues; // by time
};

std::shared_ptr<const TimelineAsset> parseTimeline(std::string_view text, std::string_view where);
// Loads (once) a timeline file; a relative path is under the animation asset folder.
std::shared_ptr<const TimelineAsset> loadTimeline(const std::string& path);

ENGINE_ENUM(DirectorWrapMode, None, Hold, Loop)

class PlayableDirector : public Behaviour {
    ENGINE_COMPONENT(PlayableDirector, Behaviour)
public:
    std::string timelinePath;                           // loaded at awake when no asset is set
    bool playOnAwake = true;                            // plays when first enabled
    DirectorWrapMode wrapMode = DirectorWrapMode::None; // at the end: stop, hold the end, loop
    std::function<void()> stopped; // called when it stops by itself or by stop()

    void setAsset(std::shared_ptr<const TimelineAsset> asset);
    const TimelineAsset* asset() const { return asset_.get(); }

    // Plays from the current time (from the start after a stop); nothing while already playing.
    void play();
    void pause();
    // Ends playback and rewinds; what the tracks did stays as it is.
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return static_cast<float>(time_); }
    // Jumps to a time (cues in between are skipped); the tracks follow at the next evaluation.
    void setTime(float seconds);
    float duration() const;
    // Applies the tracks at the current time now.
    void evaluate();
    // Advances by `seconds` now (what the update does each frame while playing).
    void advance(float seconds);

    static void describe(Describe<PlayableDirector>& d);

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    GameObject* resolve(const std::string& path) const;
    void applyTracks();
    void fireCues(double from, double to, bool includeFrom);
    void fireCue(const TimelineCue& cue);

    std::shared_ptr<const TimelineAsset> asset_;
    PoseMixer mixer_;
    double time_ = 0.0;
    bool playing_ = false;
    bool sentStart_ = false;
    bool autoPlayed_ = false;
};

} // namespace engine
