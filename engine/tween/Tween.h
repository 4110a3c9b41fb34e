// Tweens: values that move from where they are to a target over a duration, with an easing.
//
//   engine::tween::move(door.transform(), openPosition, 0.35f).setEase(engine::Ease::Linear)
//       .onComplete([this] { onOpened(); });
//   co_await engine::tween::rotate(cam, angles, 0.25f);   // inside a routine: waits for the end
//   engine::tween::kill(crate.transform());               // stops every tween of a target
//
// A tween starts on the first frame after it was made (after its delay): that is when it reads
// its start value. It runs on game time unless set to unscaled time, and it ends silently when
// its target is destroyed. Tweens are advanced by the TweenSystem before the components' update.
// Specific tweens of other modules (a canvas group's opacity, a text's colour, a camera's field
// of view) are built on floatTo / colorTo with the component as the target.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Easing.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Transform;

ENGINE_ENUM(LoopType, Restart, Yoyo)
// Shortest: to the given angles the short way round. Beyond360: from the current Euler angles to
// the given ones number by number, so 0 -> 720 turns twice. Additive: adds the given angles to
// the current ones, turning through every degree of them.
ENGINE_ENUM(RotateMode, Shortest, Beyond360, Additive)
// Which turn a look-at tween may use: None turns freely; Y only turns about the vertical (the
// target is taken at the object's own height); X only pitches.
ENGINE_ENUM(AxisConstraint, None, X, Y)

// A handle to a running tween. Setting up a tween that has ended does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::uint32_t id) : id_(id) {}

    Tween& setEase(Ease shape);
    // A curve over 0..1 that maps the progress to the eased progress.
    Tween& setEase(AnimationCurve curve);
    Tween& setDelay(float seconds);
    // `loops` full runs (-1 forever); Yoyo runs every second one backwards.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time: it goes on while the game is paused.
    Tween& setUnscaled(bool unscaled = true);
    Tween& onComplete(std::function<void()> callback);

    // Stops it; with `complete` it jumps to its end value and calls its completion first.
    void kill(bool complete = false) const;
    bool isActive() const;
    std::uint32_t id() const { return id_; }

    struct Awaiter {
        std::uint32_t id;
        detail::WaitAwaiter wait;
        bool await_ready() const;
        void await_suspend(Routine::Handle h) noexcept { wait.await_suspend(h); }
        void await_resume() const noexcept {}
    };
    // Inside a routine: continues once the tween has ended (completed or killed).
    Awaiter operator co_await() const;

private:
    std::uint32_t id_ = 0;
};

class TweenSystem final : public EngineSystem {
public:
    // What a tween moves: `begin` reads the start value, `apply` writes the value at an eased
    // progress (0 start, 1 end; beyond that range for overshooting easings).
    struct Driver {
        virtual ~Driver() = default;
        virtual void begin() = 0;
        virtual void apply(float eased) = 0;
    };

    // The tween system of the running engine.
    static TweenSystem& get();

    // A tween of `target` (may be null: it then lives until it ends or is killed).
    Tween add(Handle target, float duration, std::unique_ptr<Driver> driver);
    // Ends the tweens of a target; returns how many.
    int killTweensOf(Handle target, bool complete);
    void killAll(bool complete = false);
    bool isTweening(Handle target) const;
    std::size_t activeCount() const;

    void update() override;

private:
    friend class Tween;

    struct Record {
        std::uint32_t id = 0;
        Handle target;
        float duration = 0.0f;
        float delay = 0.0f;
        double elapsed = 0.0; // seconds since it was made, delay included
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease shape = Ease::OutQuad;
        std::optional<AnimationCurve> curve;
        bool unscaled = false;
        bool started = false;
        bool done = false;
        std::unique_ptr<Driver> driver;
        std::function<void()> onComplete;
    };

    Record* find(std::uint32_t id);
    const Record* find(std::uint32_t id) const;
    float eased(const Record& r, float progress) const;
    void finish(Record& r, bool callComplete);
    void advance(Record& r);
    void compact();

    std::vector<Record> records_; // by id
    std::vector<Record> added_;   // made while records_ is being walked
    std::uint32_t nextId_ = 1;
    bool updating_ = false;
};

namespace tween {

Tween move(Transform& t, const glm::vec3& to, float duration);
Tween localMove(Transform& t, const glm::vec3& to, float duration);
// One axis of the position (axis 0 x, 1 y, 2 z), the others left free.
Tween moveAxis(Transform& t, int axis, float to, float duration);
Tween localMoveAxis(Transform& t, int axis, float to, float duration);
inline Tween moveX(Transform& t, float to, float d) {
    return moveAxis(t, 0, to, d);
}
inline Tween moveY(Transform& t, float to, float d) {
    return moveAxis(t, 1, to, d);
}
inline Tween moveZ(Transform& t, float to, float d) {
    return moveAxis(t, 2, to, d);
}
inline Tween localMoveX(Transform& t, float to, float d) {
    return localMoveAxis(t, 0, to, d);
}
inline Tween localMoveY(Transform& t, float to, float d) {
    return localMoveAxis(t, 1, to, d);
}
inline Tween localMoveZ(Transform& t, float to, float d) {
    return localMoveAxis(t, 2, to, d);
}
// Euler angles in degrees (world or local).
Tween rotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
             RotateMode mode = RotateMode::Shortest);
Tween localRotate(Transform& t, const glm::vec3& eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
// Turns the object's forward towards a world point (read once, when the tween starts).
Tween lookAt(Transform& t, const glm::vec3& worldPoint, float duration,
             AxisConstraint constraint = AxisConstraint::None, const glm::vec3& up = {0, 1, 0});
Tween scale(Transform& t, const glm::vec3& to, float duration);
inline Tween scale(Transform& t, float to, float duration) {
    return scale(t, glm::vec3(to), duration);
}
// Hops to a world position: the straight path plus `jumps` arcs of `height` metres each.
Tween jump(Transform& t, const glm::vec3& to, float height, int jumps, float duration);
Tween localJump(Transform& t, const glm::vec3& to, float height, int jumps, float duration);

// A value behind a getter and a setter, owned by `target` (the tween ends when it is
// destroyed; null for a value nobody owns).
Tween floatTo(Ref<Object> target, std::function<float()> get, std::function<void(float)> set,
              float to, float duration);
Tween colorTo(Ref<Object> target, std::function<Color()> get, std::function<void(Color)> set,
              const Color& to, float duration);
Tween vectorTo(Ref<Object> target, std::function<glm::vec3()> get,
               std::function<void(glm::vec3)> set, const glm::vec3& to, float duration);
// Calls `fn` after `delay` seconds (a tween with nothing to move).
Tween delayedCall(float delay, std::function<void()> fn);

// Ends every tween of `target` (of a game object: also those of its transform). Returns how
// many ended.
int kill(const Object& target, bool complete = false);
bool isTweening(const Object& target);

} // namespace tween

} // namespace engine
