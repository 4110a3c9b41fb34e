// Invokes and routines: when each waiting routine is resumed, and how stopping one is kept safe
// while it runs.
#include "engine/core/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

namespace engine {

// ---- Routine plumbing -------------------------------------------------------------------------

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // Runs delayed calls and coroutines in passes that the main loop starts. An awaiter writes the
    // wait condition into the coroutine's promise; a pass then asks ready about an entry's leaf,
    // its innermost coroutine, and resumes it when the condition holds. Awaiting a child moves
    // leaf down to it, and a finished child moves leaf back up and continues its parent at once.
    // Entries that end during a pass keep their place in routines_ with an empty root and are
    // compacted when passDepth_ is back at zero, so the pass can go on by index.
    promise_type& p = h.promise();
    if (p.parent) {
        // Hand control back to the routine that awaited this one; it destroys this frame.
        if (p.entry) p.entry->leaf = p.parent;
        p.parent.promise().wait = WaitKind::None;
        return p.parent;
    }
    // A root has no parent: control returns to Scheduler::resume, which sees root.done() and
    // destroys the frame.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.parent = parent;
    // Passed on so that a child which awaits a grandchild can move leaf as well: it goes root,
    // child, grandchild, then back the same way.
    c.entry = parent.promise().entry;
    if (c.entry) c.entry->leaf = child;
    return child; // the child starts now, in the same frame
}

void Routine::promise_type::unhandled_exception() noexcept {
    Log::error("a routine threw; game logic must not throw");
    // No exception leaves a coroutine, so resume and start need no cleanup for running and
    // passDepth_.
    std::terminate();
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    Routine::promise_type& p = h.promise();
    const Time* t = Time::current();
    p.wait = kind;
    p.frame = t ? t->frameCount() : 0;
    p.awaitedRoutine = routine;
    p.predicate = std::move(predicate);
    switch (kind) {
    case WaitKind::GameTime:
        // Stored as a moment, not a countdown: 0.5 s requested at 10.0 gives 10.5.
        p.until = (t ? t->timeExact() : 0.0) + seconds;
        break;
    case WaitKind::RealTime:
        p.until = (t ? t->unscaledTimeExact() : 0.0) + seconds;
        break;
    case WaitKind::FixedStep:
        // Holds a step count, not seconds: with 7 stored, the wait is over at step 8.
        p.until = static_cast<double>(t ? t->fixedStepCount() : 0);
        break;
    case WaitKind::EndOfFrame:
        // Used as a flag: 1.0 holds a wait begun in the end-of-frame phase of frame 12 until frame
        // 13, while 0.0 lets it end in frame 12.
        p.until = (t && t->inEndOfFrame()) ? 1.0 : 0.0;
        break;
    default:
        p.until = 0.0;
        break;
    }
}

// ---- Scheduler ---------------------------------------------------------------------------------

Scheduler::~Scheduler() {
    // The entries hold raw coroutine handles, which free nothing by themselves, so the frames have
    // to be destroyed explicitly.
    clear();
}

void Scheduler::invoke(Handle owner, std::string name, float delay, std::function<void()> fn,
                       float repeat) {
    Invoke inv;
    inv.owner = owner;
    inv.name = std::move(name);
    // A negative delay counts as zero; the frame stamp below still holds the call back to a later
    // frame.
    inv.due = time_.timeExact() + std::max(0.0f, delay);
    inv.repeat = repeat;
    inv.frame = time_.frameCount();
    inv.order = nextOrder_++;
    inv.fn = std::move(fn);
    invokes_.push_back(std::move(inv));
}

void Scheduler::cancelInvoke(Handle owner, std::string_view name) {
    // Just marked, not erased, because runInvokes may be calling out while it holds indices into
    // this vector. Several invokes of one name are cancelled together.
    for (Invoke& inv : invokes_)
        if (inv.owner == owner && inv.name == name) inv.cancelled = true;
}

void Scheduler::cancelInvokes(Handle owner) {
    for (Invoke& inv : invokes_)
        if (inv.owner == owner) inv.cancelled = true;
}

bool Scheduler::isInvoking(Handle owner, std::string_view name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& inv) {
        return !inv.cancelled && inv.owner == owner && inv.name == name;
    });
}

bool Scheduler::isInvoking(Handle owner) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& inv) { return !inv.cancelled && inv.owner == owner; });
}

std::size_t Scheduler::pendingInvokes() const {
    return static_cast<std::size_t>(std::count_if(
        invokes_.begin(), invokes_.end(), [](const Invoke& inv) { return !inv.cancelled; }));
}

void Scheduler::runInvokes() {
    const double now = time_.timeExact();
    const std::int64_t frame = time_.frameCount();
    dueScratch_.clear();
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        const Invoke& inv = invokes_[i];
        if (!inv.cancelled && inv.frame < frame && inv.due <= now) dueScratch_.push_back(i);
    }
    if (dueScratch_.empty()) return;
    std::sort(dueScratch_.begin(), dueScratch_.end(), [this](std::size_t a, std::size_t b) {
        const Invoke& x = invokes_[a];
        const Invoke& y = invokes_[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    for (std::size_t index : dueScratch_) {
        if (invokes_[index].cancelled) continue; // cancelled by an earlier call of this pass
        // The call may schedule more invokes (which can move the vector): run a moved-out copy.
        std::function<void()> fn = std::move(invokes_[index].fn);
        const bool repeating = invokes_[index].repeat > 0.0;
        // Marked before the call, so isInvoking no longer counts it while it runs and the function
        // can schedule the same name again.
        if (!repeating) invokes_[index].cancelled = true;
        fn();
        Invoke& inv = invokes_[index];
        if (repeating && !inv.cancelled) {
            // Counted from the old due time, not from now, to keep the rhythm: due 1.0, repeat
            // 0.5, run at 1.2, next due 1.5. It runs once per pass, so after a stall the missed
            // calls follow one per frame.
            inv.due += inv.repeat;
            inv.frame = frame;
            inv.fn = std::move(fn);
        }
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const Invoke& inv) { return inv.cancelled; }),
                   invokes_.end());
}

RoutineHandle Scheduler::start(Handle owner, Routine routine) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    if (nextRoutineId_ == 0) nextRoutineId_ = 1;
    entry->owner = owner;
    entry->root = entry->leaf = routine.release();
    // The promise keeps this address, which stays the same when routines_ grows because the vector
    // holds pointers.
    entry->root.promise().entry = entry.get();
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    const RoutineHandle handle{e.id};
    // Holds back compaction while the routine runs, since it may stop itself or others and the
    // entry is still needed afterwards.
    ++passDepth_;
    resume(e);
    --passDepth_;
    if (passDepth_ == 0) compactRoutines();
    return handle;
}

void Scheduler::resume(RoutineEntry& entry) {
    entry.running = true;
    entry.leaf.resume();
    entry.running = false;
    // A stop made during the step takes effect here, once the coroutine is suspended again.
    if (entry.stopped || entry.root.done()) destroyEntry(entry);
}

void Scheduler::destroyEntry(RoutineEntry& entry) {
    // Children do not own each other: destroy from the innermost running one outwards.
    Routine::Handle h = entry.leaf;
    while (h) {
        // Read first: the promise lies in the frame that destroy frees.
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
    }
    // An empty root marks the entry as ended, for compactRoutines and for the searches.
    entry.root = entry.leaf = {};
    entry.stopped = true;
}

void Scheduler::stop(RoutineHandle routine) {
    for (auto& e : routines_) {
        if (e->id != routine.id || !e->root) continue;
        if (e->running) {
            e->stopped = true; // destroyed as soon as its current step returns
        } else {
            destroyEntry(*e);
        }
    }
    if (passDepth_ == 0) compactRoutines();
}

void Scheduler::stopAll(Handle owner) {
    for (auto& e : routines_) {
        if (e->owner != owner || !e->root) continue;
        if (e->running) {
            e->stopped = true;
        } else {
            destroyEntry(*e);
        }
    }
    if (passDepth_ == 0) compactRoutines();
}

bool Scheduler::isRunning(RoutineHandle routine) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& e) {
        return e->id == routine.id && e->root && !e->stopped;
    });
}

std::size_t Scheduler::runningRoutines() const {
    return static_cast<std::size_t>(std::count_if(
        routines_.begin(), routines_.end(), [](const auto& e) { return e->root && !e->stopped; }));
}

bool Scheduler::ready(const Routine::promise_type& p, WaitKind phase) const {
    const std::int64_t frame = time_.frameCount();
    switch (p.wait) {
    case WaitKind::None:
        return phase == WaitKind::None;
    case WaitKind::GameTime:
        // The frame test makes even a wait of zero seconds last until a later frame.
        return phase == WaitKind::None && frame > p.frame && time_.timeExact() >= p.until;
    case WaitKind::RealTime:
        return phase == WaitKind::None && frame > p.frame && time_.unscaledTimeExact() >= p.until;
    case WaitKind::NextFrame:
        return phase == WaitKind::None && frame > p.frame;
    case WaitKind::Until:
        return phase == WaitKind::None && frame > p.frame && p.predicate();
    case WaitKind::Routine:
        // No frame test here: if the awaited routine ends earlier in the same pass, this one
        // continues in that pass; if it stands later in the list, in the next.
        return phase == WaitKind::None && !isRunning(RoutineHandle{p.awaitedRoutine});
    case WaitKind::FixedStep:
        return phase == WaitKind::FixedStep &&
               static_cast<double>(time_.fixedStepCount()) > p.until;
    case WaitKind::EndOfFrame:
        // A routine that waits for the end of the frame while it already is the end of the frame
        // continues at the end of the next one.
        return phase == WaitKind::EndOfFrame && (frame > p.frame || p.until == 0.0);
    }
    return false;
}

bool Scheduler::orphaned(const RoutineEntry& entry) {
    // One dead object anywhere from leaf to root ends the whole chain; frames without an object
    // handle are passed over.
    for (Routine::Handle h = entry.leaf; h; h = h.promise().parent) {
        const Handle object = h.promise().object;
        if (object && !Object::resolve(object)) return true;
    }
    return false;
}

void Scheduler::resumeWhere(WaitKind phase) {
    ++passDepth_;
    // Routines started during the pass are appended; their waits are not ready in this pass.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (!e.root || e.running || e.stopped) continue;
        if (orphaned(e)) {
            destroyEntry(e); // before its wait is even looked at: a predicate may read the object
            continue;
        }
        if (ready(e.leaf.promise(), phase)) resume(e);
    }
    --passDepth_;
    if (passDepth_ == 0) compactRoutines();
}

void Scheduler::resumeAfterUpdate() {
    resumeWhere(WaitKind::None);
}
void Scheduler::resumeAfterFixedStep() {
    resumeWhere(WaitKind::FixedStep);
}
void Scheduler::resumeEndOfFrame() {
    resumeWhere(WaitKind::EndOfFrame);
}

void Scheduler::compactRoutines() {
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->root; }),
        routines_.end());
}

void Scheduler::clear() {
    // A routine that is running at this moment is left alone, because a coroutine may be destroyed
    // only while suspended.
    for (auto& e : routines_)
        if (e->root && !e->running) destroyEntry(*e);
    compactRoutines();
    invokes_.clear();
}

} // namespace engine
