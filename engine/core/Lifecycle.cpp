// The component lifecycle and the deferred destruction of objects and components.
#include "engine/core/Lifecycle.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Moves components through awake, onEnable, start, the update calls, onDisable and onDestroy.
// Attaching or activating leads through wake to enable, which lists updating components in live_
// and queues their start; the update passes skip them until runStarts has run. Destruction is
// normally requested first and carried out by flushDestroys. Callbacks can add, disable or destroy
// things midway, so the loops that run them walk handles or indices instead of holding iterators.
// compactLive belongs between passes, because it shifts the indices they use.
void Lifecycle::collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (std::size_t i = 0; i < root.transform().children().size(); ++i)
        collectSubtree(root.transform().children()[i]->gameObject(), out);
}

void Lifecycle::componentAttached(Component& c) {
    // A component added to a dying object is dying too, so wake passes it over.
    if (c.owner_->destroyPending_) c.destroyPending_ = true;
    if (!batchStarts_.empty()) {
        // Comparing with the last entry catches a run of additions to one object. Waking an object
        // queued twice repeats nothing, since awoken_ and live_ stop the second round.
        if (batchQueue_.empty() || batchQueue_.back() != c.owner_->handle())
            batchQueue_.push_back(c.owner_->handle());
        return;
    }
    wake(c);
}

void Lifecycle::setSingletons(Component& c, bool present) {
    // Walks from the concrete type up through its bases, so a derived component also fills the
    // slots its base types declare.
    for (const ComponentType* t = &c.type(); t; t = t->base)
        if (t->description->setSingleton) t->description->setSingleton(c, present);
}

void Lifecycle::wake(Component& c) {
    if (!c.owner_->activeInHierarchy_ || c.destroyPending_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        // The slots are set before awake runs, so code called from awake already finds them
        // filled.
        setSingletons(c, true);
        c.awake();
    }
    // Checked again because awake may have deactivated the object, disabled the component or
    // requested its destruction.
    if (c.owner_->activeInHierarchy_ && c.enabledSelf() && !c.destroyPending_) enable(c);
}

void Lifecycle::wakeObject(GameObject& g) {
    // Index loop: an awake may add components to the same object.
    for (std::size_t i = 0; i < g.components_.size(); ++i) {
        if (!g.activeInHierarchy_) return;
        wake(*g.components_[i]);
    }
}

namespace {
// Shared by every Lifecycle, so each enable or disable stamps its object with a new value.
std::uint64_t liveChanges = 0;
} // namespace

void Lifecycle::enable(Component& c) {
    if (c.live_) return;
    // Set before onEnable, so a nested enable from the callback returns at once.
    c.live_ = true;
    c.gameObject().liveVersion_ = ++liveChanges;
    if (c.updates_) {
        c.liveIndex_ = static_cast<std::int32_t>(live_.size());
        live_.push_back(&c);
    }
    c.onEnable();
    if (c.updates_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(c.handle());
    }
}

void Lifecycle::disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.gameObject().liveVersion_ = ++liveChanges;
    if (c.liveIndex_ >= 0) {
        // The slot is nulled, not erased, so the indices of a running pass stay valid; compactLive
        // closes the gap later.
        live_[static_cast<std::size_t>(c.liveIndex_)] = nullptr;
        c.liveIndex_ = -1;
    }
    c.onDisable();
}

void Lifecycle::subtreeActivated(GameObject& root) {
    if (!batchStarts_.empty()) {
        std::vector<GameObject*> objects;
        collectSubtree(root, objects);
        for (GameObject* g : objects)
            batchQueue_.push_back(g->handle());
        return;
    }
    std::vector<GameObject*> objects;
    collectSubtree(root, objects);
    std::vector<Handle> handles;
    handles.reserve(objects.size());
    for (GameObject* g : objects)
        handles.push_back(g->handle());
    for (Handle h : handles) {
        auto* g = static_cast<GameObject*>(Object::resolve(h));
        // An awake earlier in this loop may have destroyed or deactivated the object.
        if (g && g->activeInHierarchy_) wakeObject(*g);
    }
}

void Lifecycle::subtreeDeactivated(GameObject& root) {
    std::vector<GameObject*> objects;
    collectSubtree(root, objects);
    std::vector<Handle> handles;
    handles.reserve(objects.size());
    for (GameObject* g : objects)
        handles.push_back(g->handle());
    for (Handle h : handles) {
        auto* g = static_cast<GameObject*>(Object::resolve(h));
        // A callback earlier in this loop may have activated the object again; its components then
        // stay enabled.
        if (!g || g->activeInHierarchy_) continue;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            disable(c);
            engine_.scheduler().stopAll(c.handle()); // routines end with deactivation
        }
    }
}

// Needs an open batch. Abandoning drops just the entries queued since that batch began: if an
// inner batch opened at size 3 and the queue has grown to 5, it shrinks back to 3 and the outer
// batch keeps its own.
void Lifecycle::closeBatch(bool abandoned) {
    const std::size_t begin = batchStarts_.back();
    batchStarts_.pop_back();
    if (abandoned) {
        batchQueue_.resize(begin);
        return;
    }
    if (!batchStarts_.empty()) return; // the outer batch runs them
    std::vector<Handle> queued;
    // No batch is open now, so components attached by the callbacks wake at once, and a batch
    // opened by a callback fills a fresh queue, not the one being walked.
    queued.swap(batchQueue_);
    for (Handle h : queued) {
        auto* g = static_cast<GameObject*>(Object::resolve(h));
        if (g && g->activeInHierarchy_) wakeObject(*g);
    }
}

void Lifecycle::runStarts() {
    // Index loop: a start may enable more components; they start in this pass too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        auto* c = static_cast<Component*>(Object::resolve(pendingStart_[i]));
        if (!c) continue;
        // Cleared even when start is skipped below, so that a later enable can queue the component
        // again.
        c->startQueued_ = false;
        if (!c->live_ || c->started_ || c->destroyPending_) continue; // queued again when enabled
        c->started_ = true;
        c->start();
    }
    pendingStart_.clear();
}

void Lifecycle::runFixedUpdate() {
    // The size is read on every turn because callbacks can append to live_. Components enabled but
    // not yet started are skipped until runStarts has handled them.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && !c->destroyPending_) c->fixedUpdate();
    }
}

void Lifecycle::runUpdate() {
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && !c->destroyPending_) c->update();
    }
}

void Lifecycle::runLateUpdate() {
    for (std::size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        if (c && c->started_ && !c->destroyPending_) c->lateUpdate();
    }
}

// Closes the gaps and keeps the order: [A, null, B] becomes [A, B], and B's liveIndex_ goes from 2
// to 1 so that disable still clears the right slot.
void Lifecycle::compactLive() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        if (!live_[i]) continue;
        live_[out] = live_[i];
        live_[out]->liveIndex_ = static_cast<std::int32_t>(out);
        ++out;
    }
    live_.resize(out);
}

std::size_t Lifecycle::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(live_.begin(), live_.end(), [](const Component* c) { return c != nullptr; }));
}

void Lifecycle::requestDestroy(GameObject& g) {
    if (g.destroyPending_) return;
    std::vector<GameObject*> objects;
    collectSubtree(g, objects);
    // The whole subtree is marked so that updates and pending starts skip it from now on, but only
    // the root is queued, since destroyNow collects the rest itself.
    for (GameObject* o : objects) {
        o->destroyPending_ = true;
        for (auto& c : o->components_)
            c->destroyPending_ = true;
    }
    destroyQueue_.push_back(g.handle());
}

void Lifecycle::requestDestroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    destroyQueue_.push_back(c.handle());
}

void Lifecycle::requestDestroyLater(Handle target, double due) {
    timedDestroys_.push_back({target, due});
}

void Lifecycle::runTimedDestroys() {
    if (timedDestroys_.empty()) return;
    const double now = engine_.time().timeExact();
    std::vector<TimedDestroy> due;
    // Entries still waiting move to the front. With now at 5 and due times 4, 7 and 5, 7 stays and
    // 4 and 5 are taken out in that order; a target that no longer resolves is then ignored.
    auto split = std::stable_partition(timedDestroys_.begin(), timedDestroys_.end(),
                                       [now](const TimedDestroy& t) { return t.due > now; });
    due.assign(split, timedDestroys_.end());
    timedDestroys_.erase(split, timedDestroys_.end());
    for (const TimedDestroy& t : due) {
        Object* o = Object::resolve(t.target);
        if (auto* g = dynamic_cast<GameObject*>(o))
            requestDestroy(*g);
        else if (auto* c = dynamic_cast<Component*>(o))
            requestDestroy(*c);
    }
}

void Lifecycle::flushDestroys() {
    // onDestroy may destroy more; those go in the next round of the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<Handle> queue;
        // Swapped out so that requests made by onDestroy do not grow the vector being walked.
        queue.swap(destroyQueue_);
        for (Handle h : queue) {
            Object* o = Object::resolve(h);
            if (auto* g = dynamic_cast<GameObject*>(o))
                destroyNow(*g);
            else if (auto* c = dynamic_cast<Component*>(o))
                destroyComponentNow(*c);
        }
    }
}

void Lifecycle::endScheduling(Component& c) {
    engine_.scheduler().cancelInvokes(c.handle());
    engine_.scheduler().stopAll(c.handle());
}

void Lifecycle::destroyNow(GameObject& root) {
    std::vector<GameObject*> objects;
    collectSubtree(root, objects);
    std::vector<Handle> handles;
    for (GameObject* g : objects) {
        // componentAttached copies this flag, so components the callbacks add to this object are
        // not woken.
        g->destroyPending_ = true;
        handles.push_back(g->handle());
    }
    // Everything in the subtree is disabled before the first onDestroy runs.
    for (Handle h : handles)
        if (auto* g = static_cast<GameObject*>(Object::resolve(h)))
            for (std::size_t i = 0; i < g->components_.size(); ++i)
                disable(*g->components_[i]);
    for (Handle h : handles) {
        auto* g = static_cast<GameObject*>(Object::resolve(h));
        if (!g) continue;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            c.destroyPending_ = true;
            // A component that never awoke gets no onDestroy and has no singleton slots to clear.
            if (c.awoken_) {
                c.onDestroy();
                setSingletons(c, false);
            }
            endScheduling(c);
        }
    }
    // The callbacks may have moved objects around: delete what is under the root now.
    auto* r = static_cast<GameObject*>(Object::resolve(handles.front()));
    if (!r) return;
    objects.clear();
    collectSubtree(*r, objects);
    // Detached first, so the parent's child list does not keep a pointer to a deleted object.
    r->transform().detachFromParentList();
    // collectSubtree lists parents before their children, so going backwards deletes children
    // first.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->components_)
            endScheduling(*c); // components added by the callbacks
        g->scene_->release(*g).reset();
    }
}

void Lifecycle::destroyComponentNow(Component& c) {
    // A Transform is not removed on its own.
    if (dynamic_cast<Transform*>(&c)) return;
    disable(c);
    if (c.awoken_) {
        c.onDestroy();
        setSingletons(c, false);
    }
    endScheduling(c);
    auto& list = c.owner_->components_;
    // Searched for only now, since the callbacks may have changed the list. Erasing comes last
    // because the steps above still use the component.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

} // namespace engine
