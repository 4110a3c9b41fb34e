// The animator's state playback, cross-fades and controller loading.
#include "engine/anim/Animator.h"

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/BoundedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <map>

namespace engine {

// ---- controller

const AnimatorStateDef* AnimatorController::find(std::string_view state) const {
    // The pointer goes into `states`, so it is good only while the controller lives and the vector
    // does not change.
    for (const AnimatorStateDef& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

// Only an empty name falls back to the first state; a name that matches none gives null. The
// parser refuses such a name, but a controller built in code may hold one.
const AnimatorStateDef* AnimatorController::defaultDef() const {
    if (!defaultState.empty()) return find(defaultState);
    return states.empty() ? nullptr : &states.front();
}

namespace {

// One bad state or clip refuses the whole controller, so a loaded one has a clip and a positive
// speed in every state.
std::shared_ptr<const AnimatorController>
parseController(std::string_view text, std::string_view where, const std::string& clipFolder) {
    animjson::Reader r(where);
    auto c = std::make_shared<AnimatorController>();
    auto load = [&]() -> bool {
        auto json = r.parse(text);
        if (!json) return false;
        const animjson::Json& j = *json;
        if (!r.string(j, "name", "(top)", c->name) ||
            !r.string(j, "default", "(top)", c->defaultState))
            return false;
        auto states = j.find("states");
        if (states == j.end() || !states->is_array() || states->empty())
            return r.fail("states", "expected a list of states");
        for (std::size_t i = 0; i < states->size(); ++i) {
            const animjson::Json& s = (*states)[i];
            const std::string at = fmt::format("states[{}]", i);
            if (!s.is_object()) return r.fail(at, "expected an object");
            AnimatorStateDef def;
            std::string clipPath;
            if (!r.string(s, "name", at, def.name, true) ||
                !r.string(s, "clip", at, clipPath, true) || !r.number(s, "speed", at, def.speed))
                return false;
            if (def.speed <= 0.0f) return r.fail(at + ".speed", "must be more than 0");
            // Looks only at the states added so far, since this one is pushed last, so a match is
            // a true duplicate.
            if (c->find(def.name)) return r.fail(at, fmt::format("'{}' twice", def.name));
            // A clip is named from the controller's folder and stays inside the asset folder.
            if (!isContainedRelativePath(clipPath))
                return r.fail(at + ".clip", fmt::format("'{}' is not a path inside the animation "
                                                        "folder",
                                                        clipPath));
            // A model's clip is named from the assets folder, as the model renderer names it.
            if (!isModelClipPath(clipPath)) clipPath.insert(0, clipFolder);
            def.clip = loadAnimationClip(clipPath);
            if (!def.clip) return r.fail(at + ".clip", fmt::format("'{}' did not load", clipPath));
            c->states.push_back(std::move(def));
        }
        // Checked after the loop because the default may name any state in the list.
        if (!c->defaultState.empty() && !c->find(c->defaultState))
            return r.fail("default", fmt::format("no state '{}'", c->defaultState));
        return true;
    };
    if (!load()) {
        Log::error("animator controller not loaded: {}", r.error());
        return nullptr;
    }
    return c;
}

} // namespace

std::shared_ptr<const AnimatorController> parseAnimatorController(std::string_view text,
                                                                  std::string_view where) {
    return parseController(text, where, animjson::folderOf(std::string(where)));
}

std::shared_ptr<const AnimatorController> loadAnimatorController(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    const std::string full = animationAssetPath(path);
    if (auto it = cache.find(full); it != cache.end()) return it->second;
    auto text = animjson::readTextFile(full);
    if (!text) {
        Log::error("animator controller not loaded: {}: cannot read the file", full);
        return nullptr;
    }
    // The clips are named from the controller's folder as given: a relative name stays relative
    // so that the clip's own look-up adds the animation root once, not twice.
    const bool absolute = !path.empty() && path.front() == '/';
    auto c = parseController(*text, full, animjson::folderOf(absolute ? full : path));
    // Only a good controller is kept; after a failure the next call reads the file again.
    if (c) cache[full] = c;
    return c;
}

// ---- animator

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // The playing states point into the old controller's list, so they are cleared along with it.
    // A waiting request holds a name instead of a pointer, so it stays and is looked up in the new
    // controller.
    controller_ = std::move(controller);
    current_ = {};
    previous_ = {};
}

bool Animator::hasState(std::string_view state) const {
    return controller_ && controller_->find(state);
}

// There is one request slot, so a later call before the next advance() replaces this one. The name
// is looked up only then, and an unknown state is reported there, not here.
void Animator::play(std::string_view state, std::optional<float> normalizedTime) {
    request_ = Request{std::string(state), normalizedTime, 0.0f, false};
}

void Animator::crossFade(std::string_view state, float normalizedDuration,
                         std::optional<float> normalizedTime) {
    request_ =
        Request{std::string(state), normalizedTime, std::max(0.0f, normalizedDuration), true};
}

void Animator::crossFadeInFixedTime(std::string_view state, float seconds,
                                    std::optional<float> normalizedTime) {
    request_ = Request{std::string(state), normalizedTime, std::max(0.0f, seconds), false};
}

// A 2 s clip at state speed 2 has a length of 1 s. `time` counts clip seconds, already scaled by
// the speed, so it is divided by the clip's own length: 3 s in gives 1.5 runs. The animator's own
// speed is not part of `length`.
AnimatorStateInfo Animator::infoOf(const Playing& p) const {
    AnimatorStateInfo info;
    if (!p.def) return info;
    info.name = p.def->name;
    info.length = p.def->clip->length / p.def->speed;
    info.normalizedTime = static_cast<float>(p.time / p.def->clip->length);
    info.loop = p.def->clip->loop;
    return info;
}

AnimatorStateInfo Animator::currentStateInfo() const {
    return infoOf(current_);
}

void Animator::startDefault() {
    if (!controller_) return;
    current_ = {controller_->defaultDef(), 0.0, false};
}

void Animator::applyRequest() {
    if (!request_) return;
    // Taken out and cleared before the checks, so a request that fails is dropped instead of being
    // tried again on each update.
    const Request req = std::move(*request_);
    request_.reset();
    SKIP_IF(!controller_, fmt::format("animator on '{}' has no controller to play '{}'",
                                      gameObject().name(), req.state));
    const AnimatorStateDef* def = controller_->find(req.state);
    SKIP_IF(!def,
            fmt::format("animator on '{}' has no state '{}'", gameObject().name(), req.state));
    const double length = def->clip->length;
    const bool same = current_.def == def;
    if (!req.normalizedTime && same) return; // already playing (or fading in): it goes on
    const double start = req.normalizedTime ? *req.normalizedTime * length : 0.0;

    float fade = req.fade;
    // Turns the share into seconds of the state being left: 0.25 of a 2 s clip at speed 2 is 0.25
    // s.
    if (req.fadeNormalized && current_.def)
        fade *= current_.def->clip->length / current_.def->speed;
    // Starts at once when there is nothing to blend from. A request for the playing state gets
    // here only with a start time, so even a cross-fade then jumps to that time with no blend.
    if (fade <= 0.0f || !current_.def || same) {
        current_ = {def, start, false};
        previous_ = {};
        return;
    }
    previous_ = current_; // a blend already running snaps to its target first
    current_ = {def, start, false};
    fadeSeconds_ = fade;
    fadeElapsed_ = 0.0f;
}

// The request is applied before the default state is considered, so an animator asked for a state
// before its first update never shows the default one. The pose is applied and the new state
// stored before events go out, so a called method sees the result of this step; a play() it makes
// waits for the next advance.
void Animator::advance(float seconds) {
    applyRequest();
    if (!current_.def) startDefault();
    if (!current_.def) return;
    auto keep = controller_; // events may swap the controller: its states stay alive till the end

    const double step = static_cast<double>(seconds) * speed;
    // Works on copies because an event method may call rebind() or setController(), which clear
    // the members while the sends below still need these states.
    Playing cur = current_;
    Playing prev = previous_;
    const double curFrom = cur.time;
    const double prevFrom = prev.time;
    cur.time += step * cur.def->speed;
    float w = 1.0f;
    if (prev.def) {
        prev.time += step * prev.def->speed;
        // The fade runs on the animator's speed but not on the state's: at speed 2 a 0.5 s fade
        // takes 0.25 s, and at speed 0 it stands still.
        fadeElapsed_ += static_cast<float>(step);
        // 0.125 s into a 0.5 s fade the new state weighs 0.25 and the old one 0.75.
        w = fadeSeconds_ > 0.0f ? std::min(1.0f, fadeElapsed_ / fadeSeconds_) : 1.0f;
    }

    mixer_.begin();
    if (prev.def && w < 1.0f)
        mixer_.add(prev.def->clip, prev.def->clip->clipTime(static_cast<float>(prev.time)),
                   1.0f - w);
    mixer_.add(cur.def->clip, cur.def->clip->clipTime(static_cast<float>(cur.time)), w);
    mixer_.apply();

    // Read before the flag is set, so events at the start time go out in the state's first step,
    // even one of zero length, and are not repeated in the next.
    const bool curIncludeStart = !cur.sentStart;
    cur.sentStart = true;
    current_ = cur;
    // At full weight the old state is dropped, which also ends isInTransition().
    previous_ = (prev.def && w < 1.0f) ? prev : Playing{};

    GameObject& g = gameObject();
    // Uses the local copy, so the state faded out of still sends the events of the step in which
    // the fade ends.
    if (prev.def) sendClipEvents(g, *prev.def->clip, prevFrom, prev.time, !prev.sentStart);
    sendClipEvents(g, *cur.def->clip, curFrom, cur.time, curIncludeStart);
}

// With no current state, the next advance() starts the default one from 0. Unlike setController(),
// this also drops a waiting request.
void Animator::rebind() {
    mixer_.setRoot(&transform());
    mixer_.restoreBindPose();
    mixer_.rebind();
    current_ = {};
    previous_ = {};
    request_.reset();
}

void Animator::awake() {
    mixer_.setRoot(&transform());
    // A controller set in code before this runs wins over the path.
    if (!controller_ && !controllerPath.empty())
        controller_ = loadAnimatorController(controllerPath);
}

void Animator::onEnable() {
    // The first enable leaves the states alone. A later one clears them so that the default state
    // starts afresh, but with a request waiting they are kept, so a cross-fade still has a state
    // to blend from.
    if (enabledOnce_ && !request_) {
        current_ = {};
        previous_ = {};
    }
    enabledOnce_ = true;
}

void Animator::lateUpdate() {
    const Time& time = Engine::get().time();
    advance(unscaledTime ? time.unscaledDeltaTime() : time.deltaTime());
}

void Animator::describe(Describe<Animator>& d) {
    d.field("controller", &Self::controllerPath).doc("controller file, loaded when it wakes");
    d.field(ENGINE_MEMBER(speed))
        .range(0, std::nullopt)
        .doc("multiplies every state's speed; 0 freezes");
    d.field(ENGINE_MEMBER(unscaledTime)).doc("runs on unscaled time, so it goes on while paused");
    d.readOnly("state", [](const Animator& a) {
         return a.currentStateInfo().name;
     }).doc("the state playing or being faded into");
    // The methods offered by name take no start time, so asking for the state already playing lets
    // it go on instead of restarting it.
    d.method("Play", &Self::playByName).doc("plays a state at once, with no blend");
    d.method("CrossFade", &Self::crossFadeByName)
        .doc("blends into a state over that share of the playing state's length");
    d.method("Rebind", &Self::rebind)
        .doc("puts every bone back in its bind pose and restarts the default state");
}

} // namespace engine
