// Animator: plays the states of an animator controller on the bones below its object. A state
// is a clip with a speed; the animator plays one state, or cross-fades from one to the next by
// blending their poses. Clip events go by name to the components of the animator's object.
//
// Requests (play, crossFade) take effect when the animator next updates, in its late update:
// until then the state info still describes the state that was playing, so code that asks for
// the current state's length right after a cross-fade request gets the old state's length.
// While a cross-fade runs, both states advance and send their events.
// A disabled animator leaves the bones where they are; enabling it again restarts the default
// state (unless a request is waiting).
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseMixer.h"
#include "engine/core/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateDef {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // never null in a loaded controller
    float speed = 1.0f;                        // playback rate, > 0
};

// The states of a family of animators (the puppet's, a guard's). Controller files:
//   { "default": "idle", "states": [ { "name": "idle", "clip": "puppet_idle.json" },
//                                     { "name": "run", "clip": "puppet_run.json", "speed": 1.2 } ]
//                                     }
// with clip files relative to the controller's folder, or a model's clip named from the assets
// folder ("clip": "models/carnicero.glb#walk").
struct AnimatorController {
    std::string name;
    std::vector<AnimatorStateDef> states;
    std::string defaultState; // empty: the first state

    const AnimatorStateDef* find(std::string_view state) const;
    const AnimatorStateDef* defaultDef() const;
};

std::shared_ptr<const AnimatorController> parseAnimatorController(std::string_view text,
                                                                  std::string_view where);
// Loads (once) a controller file; a relative path is under the animation asset folder. Null,
// logged, when the file or one of its clips is missing or bad.
std::shared_ptr<const AnimatorController> loadAnimatorController(const std::string& path);

struct AnimatorStateInfo {
    std::string name;            // empty when nothing plays
    float length = 0.0f;         // seconds one run of the state takes (clip length / speed)
    float normalizedTime = 0.0f; // runs so far: 0.5 half way through the first, 2.25 into the third
    bool loop = false;
    bool isName(std::string_view n) const { return name == n; }
};

class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator, Behaviour)
public:
    std::string controllerPath; // controller file, loaded at awake when no controller is set
    float speed = 1.0f;         // multiplies every state's speed; 0 freezes
    bool unscaledTime = false;  // runs on unscaled time (goes on while paused)

    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    bool hasState(std::string_view state) const;

    // Plays a state from `normalizedTime` (0 start, 1 end), with no blend. Without a time, a
    // state that is already playing goes on where it is.
    void play(std::string_view state, std::optional<float> normalizedTime = std::nullopt);
    // Blends from the playing state into `state` over `normalizedDuration` of the playing
    // state's length. Cross-fading into the state already playing does nothing.
    void crossFade(std::string_view state, float normalizedDuration,
                   std::optional<float> normalizedTime = std::nullopt);
    // Same, with the blend time in seconds.
    void crossFadeInFixedTime(std::string_view state, float seconds,
                              std::optional<float> normalizedTime = std::nullopt);

    // The state playing, or being faded into, since the animator last updated.
    AnimatorStateInfo currentStateInfo() const;
    bool isInTransition() const { return previous_.def != nullptr; }

    // Puts every animated bone back in its bind pose at once and restarts the default state.
    void rebind();
    // Advances by `seconds` now (what the late update does each frame).
    void advance(float seconds);

    static void describe(Describe<Animator>& d);

protected:
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

private:
    struct Playing {
        const AnimatorStateDef* def = nullptr;
        double time = 0.0;      // seconds of clip time since the state started
        bool sentStart = false; // events at the start time have been sent
    };
    struct Request {
        std::string state;
        std::optional<float> normalizedTime;
        float fade = 0.0f;           // 0 plays at once
        bool fadeNormalized = false; // `fade` is a share of the playing state's length
    };

    void playByName(const std::string& state) { play(state); }
    void crossFadeByName(const std::string& state, float normalizedDuration) {
        crossFade(state, normalizedDuration);
    }
    void applyRequest();
    void startDefault();
    AnimatorStateInfo infoOf(const Playing& p) const;

    std::shared_ptr<const AnimatorController> controller_;
    PoseMixer mixer_;
    Playing current_;
    Playing previous_; // the state faded out of, while a cross-fade runs
    float fadeSeconds_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    std::optional<Request> request_;
    bool enabledOnce_ = false;
};

} // namespace engine
