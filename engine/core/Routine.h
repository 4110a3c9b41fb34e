// Routines: timed behaviour written as C++20 coroutines.
//
//   engine::Routine Door::openSlowly() {
//       co_await engine::wait(0.5f);           // game seconds (stops while time scale is 0)
//       co_await engine::waitRealtime(1.0f);   // unscaled seconds
//       co_await engine::nextFrame();
//       co_await engine::waitUntil([this] { return opened; });
//       co_await creak();                      // runs another routine to its end first
//   }
//   startRoutine(openSlowly());
//
// A started routine runs at once up to its first wait. The scheduler resumes it after the
// frame's updates (game-time, real-time, next-frame and wait-until waits), after a fixed step
// (fixedStep) or at the end of the frame (endOfFrame). It ends when its body returns, when it is
// stopped, when its component is destroyed or when its object is deactivated. Resuming never
// allocates; starting one allocates its frame.
//
// A member routine of a component (or any routine whose first parameter is an engine object or
// a pointer to one) never resumes once that object is destroyed, whoever started or awaits it:
// the whole routine it runs in ends there. So `this` is safe in a member routine; every other
// object it touches after a wait must be held as a Ref and checked after each wait (see
// docs/DECISIONS.md, "Routines").
#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct RoutineEntry;

enum class WaitKind : std::uint8_t {
    None,      // ready at once (first resume, or a finished child)
    GameTime,  // game time reached `until`
    RealTime,  // unscaled time reached `until`
    NextFrame, // any later frame
    EndOfFrame,
    FixedStep,
    Until,   // predicate true, checked once per frame after updates
    Routine, // another started routine has ended
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;               // GameTime / RealTime deadline
        std::int64_t frame = 0;           // frame of the wait (a wait never ends in its own frame)
        std::uint32_t awaitedRoutine = 0; // Routine: id of the awaited routine
        std::function<bool()> predicate;  // Until
        Handle parent;                    // the routine awaiting this one as a child
        RoutineEntry* entry = nullptr;    // the scheduler's record of the outermost routine
        engine::Handle object;            // the object this routine belongs to; null: none

        promise_type() = default;
        // A member routine's frame is made with its object first (a free routine's with its
        // first parameter): the routine belongs to that object when it is an engine object.
        template <typename First, typename... Rest>
        explicit promise_type(First& first, Rest&&...) : object(objectOf(first)) {}

        // The object a first parameter names, if any. Besides `*this` the standard asks for,
        // GCC 12 hands a member routine its `this` pointer: both are understood.
        template <typename First>
        static engine::Handle objectOf(First& first) {
            using T = std::remove_cv_t<First>;
            if constexpr (std::is_pointer_v<T>) {
                if constexpr (std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
                    return first ? static_cast<const Object*>(first)->handle() : engine::Handle{};
                else
                    return {};
            } else if constexpr (std::is_base_of_v<Object, T>) {
                return static_cast<const Object&>(first).handle();
            } else {
                return {};
            }
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept; // game logic never throws: logged, then terminate
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child: the parent continues when the child ends.
    // While it runs, the child's frame belongs to the scheduler's chain (so stopping the parent
    // destroys it); once it has ended the parent destroys it here.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {
            if (child) child.destroy();
            child = {};
        }
    };
    ChildAwaiter operator co_await() && noexcept {
        return ChildAwaiter{std::exchange(handle_, {})};
    }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies one started routine, for stopRoutine and waitFor.
struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::uint32_t routine = 0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

// Game seconds; a wait of 0 or less lasts until the next frame.
inline detail::WaitAwaiter wait(float seconds) {
    return {WaitKind::GameTime, seconds, 0, {}};
}
// Unscaled seconds: runs on while the game is paused.
inline detail::WaitAwaiter waitRealtime(float seconds) {
    return {WaitKind::RealTime, seconds, 0, {}};
}
inline detail::WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0, 0, {}};
}
inline detail::WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame, 0, 0, {}};
}
inline detail::WaitAwaiter fixedStep() {
    return {WaitKind::FixedStep, 0, 0, {}};
}
inline detail::WaitAwaiter waitUntil(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, 0, std::move(predicate)};
}
// Until a routine started elsewhere has ended (at once if it already has).
inline detail::WaitAwaiter waitFor(RoutineHandle routine) {
    return {WaitKind::Routine, 0, routine.id, {}};
}

} // namespace engine
