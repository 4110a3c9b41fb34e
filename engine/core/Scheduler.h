// Scheduler: the named delayed calls ("invokes") and the running routines of every component,
// advanced by the main loop on game time.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Time;

struct RoutineEntry {
    std::uint32_t id = 0;
    Handle owner;
    Routine::Handle root;
    Routine::Handle leaf; // the innermost running child; what the scheduler resumes
    bool running = false;
    bool stopped = false;
};

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Invokes: `fn` runs once, `delay` game seconds from now (the next frame at the earliest).
    // With `repeat` > 0 it runs again every `repeat` seconds until cancelled.
    void invoke(Handle owner, std::string name, float delay, std::function<void()> fn,
                float repeat = 0.0f);
    void cancelInvoke(Handle owner, std::string_view name);
    void cancelInvokes(Handle owner);
    bool isInvoking(Handle owner, std::string_view name) const;
    bool isInvoking(Handle owner) const;
    std::size_t pendingInvokes() const;

    // Routines: runs the routine up to its first wait and keeps it until it ends.
    RoutineHandle start(Handle owner, Routine routine);
    void stop(RoutineHandle routine);
    void stopAll(Handle owner);
    bool isRunning(RoutineHandle routine) const;
    std::size_t runningRoutines() const;

    // Called by the main loop.
    void runInvokes();        // after updates
    void resumeAfterUpdate(); // game-time, real-time, next-frame and wait-until waits
    void resumeAfterFixedStep();
    void resumeEndOfFrame();
    void clear(); // ends everything (engine shut-down)

private:
    struct Invoke {
        Handle owner;
        std::string name;
        double due = 0.0;
        double repeat = 0.0;
        std::int64_t frame = 0; // never runs in the frame it was scheduled in
        std::uint64_t order = 0;
        std::function<void()> fn;
        bool cancelled = false;
    };

    void resume(RoutineEntry& entry);
    bool ready(const Routine::promise_type& p, WaitKind phase) const;
    // One of its frames belongs to an object that has been destroyed.
    static bool orphaned(const RoutineEntry& entry);
    void resumeWhere(WaitKind phase);
    void finishOrStop(std::size_t index);
    void compactRoutines();
    void destroyEntry(RoutineEntry& entry);

    const Time& time_;
    std::vector<Invoke> invokes_;
    std::vector<std::size_t> dueScratch_;
    std::uint64_t nextOrder_ = 1;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint32_t nextRoutineId_ = 1;
    int passDepth_ = 0;
};

} // namespace engine
