// The tween system and the tween kinds built on it.
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <glm/gtx/compatibility.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// ---- handle

Tween& Tween::setEase(Ease shape) {
    // The record is looked up by id in each setter rather than kept as a pointer, because records
    // move when their vector grows or is compacted. Id 0, the default handle, matches no record,
    // since ids start at 1.
    if (auto* r = TweenSystem::get().find(id_)) {
        r->shape = shape;
        // eased() prefers a curve over the shape, so a curve set earlier has to go or it would
        // hide the new shape.
        r->curve.reset();
    }
    return *this;
}

Tween& Tween::setEase(AnimationCurve curve) {
    if (auto* r = TweenSystem::get().find(id_)) r->curve = std::move(curve);
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // A negative delay counts as none. The delay is compared with the time since the tween was
    // made, not since this call.
    if (auto* r = TweenSystem::get().find(id_)) r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (auto* r = TweenSystem::get().find(id_)) {
        // Any negative count becomes -1 (forever) and 0 becomes 1, so -5 gives -1 and the record
        // never holds 0 loops.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (auto* r = TweenSystem::get().find(id_)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* r = TweenSystem::get().find(id_)) r->onComplete = std::move(callback);
    return *this;
}

// Ends the tween through finish(), which only marks the record; the record leaves its list at the
// next compact().
void Tween::kill(bool complete) const {
    TweenSystem& system = TweenSystem::get();
    if (auto* r = system.find(id_)) system.finish(*r, complete);
}

bool Tween::isActive() const {
    // Checked first because TweenSystem::get() goes through Engine::get(). Without an engine a
    // handle simply reads as inactive.
    Engine* engine = Engine::tryGet();
    return engine && TweenSystem::get().find(id_) != nullptr;
}

bool Tween::Awaiter::await_ready() const {
    return !Tween(id).isActive();
}

// The wait predicate captures the id by value and not this handle, which is often a temporary that
// is gone before the routine resumes.
Tween::Awaiter Tween::operator co_await() const {
    const std::uint32_t id = id_;
    return Awaiter{id, waitUntil([id] { return !Tween(id).isActive(); })};
}

// ---- system

TweenSystem& TweenSystem::get() {
    return Engine::get().ownedSystem<TweenSystem>();
}

// During update() the new record goes to added_, so records_ keeps its storage while it is walked;
// otherwise it goes straight to records_. Ids only count up, so appending keeps both lists sorted
// by id, which find() needs.
Tween TweenSystem::add(Handle target, float duration, std::unique_ptr<Driver> driver) {
    Record r;
    r.id = nextId_++;
    r.target = target;
    r.duration = std::max(0.0f, duration);
    r.driver = std::move(driver);
    (updating_ ? added_ : records_).push_back(std::move(r));
    return Tween(nextId_ - 1);
}

TweenSystem::Record* TweenSystem::find(std::uint32_t id) {
    return const_cast<Record*>(static_cast<const TweenSystem*>(this)->find(id));
}

// Binary search by id in both lists. A record that is done but not yet compacted gives null, so a
// handle sees its tween as ended from the moment finish() marks it.
const TweenSystem::Record* TweenSystem::find(std::uint32_t id) const {
    auto byId = [](const Record& r, std::uint32_t i) { return r.id < i; };
    for (const auto* list : {&records_, &added_}) {
        auto it = std::lower_bound(list->begin(), list->end(), id, byId);
        if (it != list->end() && it->id == id) return it->done ? nullptr : &*it;
    }
    return nullptr;
}

float TweenSystem::eased(const Record& r, float progress) const {
    return r.curve ? r.curve->evaluate(progress) : ease(r.shape, progress);
}

// Shared end of a tween, for a natural finish and for a kill. With callComplete it writes the end
// value and then calls the completion; without it the value stays where it is.
void TweenSystem::finish(Record& r, bool callComplete) {
    if (r.done) return;
    // Marked before the setter and the completion run, so a callback that kills this same tween
    // finds nothing left to end and cannot re-enter.
    r.done = true;
    if (!callComplete) return;
    // A null target passes, as nobody owns such a tween. With a destroyed target the driver must
    // not run, because it may hold a raw pointer to it.
    if (r.target && !Object::resolve(r.target)) return;
    // A tween completed before its first step has not read its start value yet. Yoyo with 2 loops
    // ends on that value, so it must be read before apply().
    if (!r.started && r.driver) r.driver->begin();
    // With Yoyo an even number of runs ends back at the start: 2 loops give (2 - 1) % 2 == 1 and
    // progress 0, while 3 loops give 0 and end at progress 1. Endless loops have no last run and
    // complete at 1.
    const bool endsBackwards =
        r.loopType == LoopType::Yoyo && r.loops > 0 && (r.loops - 1) % 2 == 1;
    if (r.driver) r.driver->apply(eased(r, endsBackwards ? 0.0f : 1.0f));
    // Moved to a local before the call, because the completion may add tweens and so move the
    // record, and the function with it, while it is running.
    if (auto callback = std::move(r.onComplete)) callback();
}

// One step of one tween: add the frame time, wait out the delay, read the start value once, then
// either finish or write the value for the current run.
void TweenSystem::advance(Record& r) {
    if (r.target && !Object::resolve(r.target)) {
        r.done = true; // its owner is gone: no value to write, no one to tell
        return;
    }
    const Time& time = Engine::get().time();
    r.elapsed += r.unscaled ? time.unscaledDeltaTime() : time.deltaTime();
    if (r.elapsed < r.delay) return;
    if (!r.started) {
        r.started = true;
        // The start value is read here and not in add(), so changes made to the target during the
        // delay are taken into account.
        if (r.driver) r.driver->begin();
    }
    // Time past the delay counts at once: with a delay of 0.5 and 0.52 elapsed, the tween is
    // already 0.02 seconds in.
    const float local = static_cast<float>(r.elapsed - r.delay);
    // A duration of 0 finishes on the first step after the delay, even with endless loops, which
    // also keeps the division below from dividing by zero.
    if (r.duration <= 0.0f || (r.loops > 0 && local >= r.duration * static_cast<float>(r.loops))) {
        finish(r, true);
        return;
    }
    // The whole part of runs is the index of the current run, the fraction its progress. With a
    // duration of 2 and local at 2.5, runs is 1.25: run 1 at 0.25, which Yoyo turns into 0.75.
    const float runs = local / r.duration;
    const float run = std::floor(runs);
    float progress = runs - run;
    if (r.loopType == LoopType::Yoyo && static_cast<long long>(run) % 2 == 1)
        progress = 1.0f - progress;
    if (r.driver) r.driver->apply(eased(r, progress));
}

void TweenSystem::update() {
    updating_ = true;
    // records_ does not grow while it is walked (new tweens wait in added_), so references stay
    // valid through callbacks that make or kill tweens.
    for (std::size_t i = 0; i < records_.size(); ++i)
        if (!records_[i].done) advance(records_[i]);
    // Cleared before compacting, when the walk is over and records may move again.
    updating_ = false;
    compact();
}

// Drops ended records and appends the ones made during the walk. Those have higher ids than
// anything in records_, so the order by id holds.
void TweenSystem::compact() {
    std::erase_if(records_, [](const Record& r) { return r.done; });
    for (Record& r : added_)
        if (!r.done) records_.push_back(std::move(r));
    added_.clear();
}

int TweenSystem::killTweensOf(Handle target, bool complete) {
    if (!target) return 0;
    int count = 0;
    for (auto* list : {&records_, &added_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            Record& r = (*list)[i];
            if (r.done || r.target != target) continue;
            ++count;
            finish(r, complete);
        }
    // Inside update() the records are only marked; erasing them here would shift records_ under
    // the walk. The compact() at the end of update() removes them.
    if (!updating_) compact();
    return count;
}

void TweenSystem::killAll(bool complete) {
    for (auto* list : {&records_, &added_})
        for (std::size_t i = 0; i < list->size(); ++i)
            finish((*list)[i], complete);
    if (!updating_) compact();
}

bool TweenSystem::isTweening(Handle target) const {
    for (const auto* list : {&records_, &added_})
        for (const Record& r : *list)
            if (!r.done && r.target == target) return true;
    return false;
}

// Tweens still waiting out their delay count as active too.
std::size_t TweenSystem::activeCount() const {
    std::size_t n = 0;
    for (const auto* list : {&records_, &added_})
        for (const Record& r : *list)
            n += r.done ? 0 : 1;
    return n;
}

// ---- tween kinds

namespace {

// Linear mix without clamping: an eased progress of 1.1 from 0 to 10 gives 11, which is how
// overshooting shapes pass their target.
template <typename T>
T mixValue(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
Color mixValue(const Color& a, const Color& b, float t) {
    return {mixValue(a.r, b.r, t), mixValue(a.g, b.g, t), mixValue(a.b, b.b, t),
            mixValue(a.a, b.a, t)};
}

template <typename T>
struct ValueDriver final : TweenSystem::Driver {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{}, to{};
    ValueDriver(std::function<T()> g, std::function<void(T)> s, T target)
        : get(std::move(g)), set(std::move(s)), to(target) {}
    // Until this runs, from is only the value-initialised T, so apply() must not come first.
    void begin() override { from = get(); }
    void apply(float e) override { set(mixValue(from, to, e)); }
};

// The accessors may hold a raw pointer to the target. That works because advance() and finish()
// resolve the handle before they touch the driver.
template <typename T>
Tween valueTween(Handle target, std::function<T()> get, std::function<void(T)> set, const T& to,
                 float duration) {
    return TweenSystem::get().add(
        target, duration, std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), to));
}

struct RotateDriver final : TweenSystem::Driver {
    Transform* t;
    bool local;
    RotateMode mode;
    glm::vec3 angles;
    glm::quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
    glm::vec3 fromE{0.0f}, toE{0.0f};

    RotateDriver(Transform* tr, bool l, RotateMode m, const glm::vec3& a)
        : t(tr), local(l), mode(m), angles(a) {}
    // Reads both forms of the start rotation, quaternion and Euler angles, and apply() uses the
    // pair that suits the mode.
    void begin() override {
        fromQ = local ? t->localRotation() : t->rotation();
        fromE = local ? t->localEulerAngles() : t->eulerAngles();
        toQ = eulerToQuat(angles);
        // Additive from y = 90 by 360 aims at 450 and passes 270 halfway, a full turn. A slerp
        // would see equal rotations and not move.
        toE = mode == RotateMode::Additive ? fromE + angles : angles;
    }
    void apply(float e) override {
        const glm::quat q = mode == RotateMode::Shortest ? glm::slerp(fromQ, toQ, e)
                                                         : eulerToQuat(mixValue(fromE, toE, e));
        if (local)
            t->setLocalRotation(q);
        else
            t->setRotation(q);
    }
};

struct LookAtDriver final : TweenSystem::Driver {
    Transform* t;
    glm::vec3 point, up;
    AxisConstraint constraint;
    glm::quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};

    LookAtDriver(Transform* tr, const glm::vec3& p, AxisConstraint c, const glm::vec3& u)
        : t(tr), point(p), up(u), constraint(c) {}
    void begin() override {
        fromQ = t->rotation();
        // Both the point's direction and the object's position are taken once, so the turn does
        // not follow an object that moves meanwhile.
        glm::vec3 dir = point - t->position();
        if (constraint == AxisConstraint::Y) {
            // Flattening keeps the turn about the vertical. A point straight above or below leaves
            // no direction, which the length check further down handles.
            dir.y = 0.0f;
        } else if (constraint == AxisConstraint::X) {
            // Only pitch: keep the current heading, take the height difference over the
            // horizontal distance.
            const glm::vec3 f = t->forward();
            glm::vec3 heading(f.x, 0.0f, f.z);
            // Facing +z from the origin with the point at (3, 4, 0), h is 3 and dir becomes (0, 4,
            // 3): the object pitches up by about 53 degrees and keeps its heading.
            const float h = std::sqrt(dir.x * dir.x + dir.z * dir.z);
            if (glm::dot(heading, heading) > 1e-12f) heading = glm::normalize(heading);
            dir = heading * h + glm::vec3(0.0f, dir.y, 0.0f);
        }
        // With the point at the object's own position there is no direction to look in, so the
        // target is the start rotation and the tween holds still.
        toQ = glm::dot(dir, dir) > 1e-12f ? lookRotation(dir, up) : fromQ;
    }
    void apply(float e) override { t->setRotation(glm::slerp(fromQ, toQ, e)); }
};

struct JumpDriver final : TweenSystem::Driver {
    Transform* t;
    bool local;
    glm::vec3 from{0.0f}, to;
    float height;
    int jumps;

    // At least one jump, so the progress always covers a whole hop.
    JumpDriver(Transform* tr, bool l, const glm::vec3& target, float h, int n)
        : t(tr), local(l), to(target), height(h), jumps(std::max(1, n)) {}
    void begin() override { from = local ? t->localPosition() : t->position(); }
    void apply(float e) override {
        glm::vec3 p = mixValue(from, to, e);
        // Each hop is a parabola over its share of the progress, peaking at `height`.
        const float hops = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(jumps);
        float u = hops - std::floor(hops);
        if (hops >= static_cast<float>(jumps)) u = 0.0f;
        p.y += height * 4.0f * u * (1.0f - u);
        if (local)
            t->setLocalPosition(p);
        else
            t->setPosition(p);
    }
};

Tween transformTween(Transform& t, float duration, std::unique_ptr<TweenSystem::Driver> d) {
    return TweenSystem::get().add(t.handle(), duration, std::move(d));
}

// The axis indexes a glm::vec3, so anything outside 0 to 2 is refused before a tween is made.
bool validAxis(int axis) {
    SKIP_IF_RETURN(axis < 0 || axis > 2, false, "axis must be 0 (x), 1 (y) or 2 (z)");
    return true;
}

} // namespace

namespace tween {

Tween move(Transform& t, const glm::vec3& to, float duration) {
    Transform* p = &t;
    return valueTween<glm::vec3>(
        t.handle(), [p] { return p->position(); }, [p](glm::vec3 v) { p->setPosition(v); }, to,
        duration);
}

Tween localMove(Transform& t, const glm::vec3& to, float duration) {
    Transform* p = &t;
    return valueTween<glm::vec3>(
        t.handle(), [p] { return p->localPosition(); },
        [p](glm::vec3 v) { p->setLocalPosition(v); }, to, duration);
}

Tween moveAxis(Transform& t, int axis, float to, float duration) {
    // The empty handle has id 0, so chained setters on it do nothing and isActive() is false.
    if (!validAxis(axis)) return {};
    Transform* p = &t;
    return valueTween<float>(
        t.handle(), [p, axis] { return p->position()[axis]; },
        [p, axis](float v) {
            // The position is read afresh on each write and only one component replaced, so tweens
            // on different axes can run together on one transform.
            glm::vec3 pos = p->position();
            pos[axis] = v;
            p->setPosition(pos);
        },
        to, duration);
}

Tween localMoveAxis(Transform& t, int axis, float to, float duration) {
    if (!validAxis(axis)) return {};
    Transform* p = &t;
    return valueTween<float>(
        t.handle(), [p, axis] { return p->localPosition()[axis]; },
        [p, axis](float v) {
            glm::vec3 pos = p->localPosition();
            pos[axis] = v;
            p->setLocalPosition(pos);
        },
        to, duration);
}

Tween rotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return transformTween(t, duration,
                          std::make_unique<RotateDriver>(&t, false, mode, eulerDegrees));
}

Tween localRotate(Transform& t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return transformTween(t, duration,
                          std::make_unique<RotateDriver>(&t, true, mode, eulerDegrees));
}

Tween lookAt(Transform& t, const glm::vec3& worldPoint, float duration, AxisConstraint constraint,
             const glm::vec3& up) {
    return transformTween(t, duration,
                          std::make_unique<LookAtDriver>(&t, worldPoint, constraint, up));
}

Tween scale(Transform& t, const glm::vec3& to, float duration) {
    Transform* p = &t;
    return valueTween<glm::vec3>(
        t.handle(), [p] { return p->localScale(); }, [p](glm::vec3 v) { p->setLocalScale(v); }, to,
        duration);
}

Tween jump(Transform& t, const glm::vec3& to, float height, int jumps, float duration) {
    return transformTween(t, duration, std::make_unique<JumpDriver>(&t, false, to, height, jumps));
}

Tween localJump(Transform& t, const glm::vec3& to, float height, int jumps, float duration) {
    return transformTween(t, duration, std::make_unique<JumpDriver>(&t, true, to, height, jumps));
}

// With a null target nothing ends the tween early on its own, so whatever the accessors capture
// must outlive it or the caller must kill it.
Tween floatTo(Ref<Object> target, std::function<float()> get, std::function<void(float)> set,
              float to, float duration) {
    return valueTween<float>(target.handle(), std::move(get), std::move(set), to, duration);
}

Tween colorTo(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set,
              const Color& to, float duration) {
    return valueTween<Color>(target.handle(), std::move(get), std::move(set), to, duration);
}

Tween vectorTo(Ref<Object> target, std::function<glm::vec3()> get,
               std::function<void(glm::vec3)> set, const glm::vec3& to, float duration) {
    return valueTween<glm::vec3>(target.handle(), std::move(get), std::move(set), to, duration);
}

Tween delayedCall(float delay, std::function<void()> fn) {
    // No target, no driver and no duration: once the delay has passed, the zero duration sends
    // advance() straight to finish(), which calls fn. Killing by target cannot reach it; it takes
    // the returned handle or killAll().
    Tween t = TweenSystem::get().add({}, 0.0f, nullptr);
    t.setDelay(delay).onComplete(std::move(fn));
    return t;
}

int kill(const Object& target, bool complete) {
    TweenSystem& system = TweenSystem::get();
    int count = system.killTweensOf(target.handle(), complete);
    // Movers such as move() and rotate() register under the transform's handle, not the game
    // object's, so both have to be ended.
    if (auto* g = dynamic_cast<const GameObject*>(&target))
        count += system.killTweensOf(g->transform().handle(), complete);
    return count;
}

bool isTweening(const Object& target) {
    TweenSystem& system = TweenSystem::get();
    if (system.isTweening(target.handle())) return true;
    auto* g = dynamic_cast<const GameObject*>(&target);
    return g && system.isTweening(g->transform().handle());
}

} // namespace tween

} // namespace engine
