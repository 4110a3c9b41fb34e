// Lifecycle (engine-internal): who gets awake, onEnable, start, the update calls, onDisable and
// onDestroy, and when. Game code never uses it directly.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Engine;

class Lifecycle {
public:
    explicit Lifecycle(Engine& engine) : engine_(engine) {}

    void componentAttached(Component& c);
    // The subtree of `root` has just become active (or inactive) in the hierarchy.
    void subtreeActivated(GameObject& root);
    void subtreeDeactivated(GameObject& root);
    void enable(Component& c);
    void disable(Component& c);

    void requestDestroy(GameObject& g);
    void requestDestroy(Component& c);
    void requestDestroyLater(Handle target, double gameTimeDue);
    // Destroys at once, running onDisable and onDestroy (scene unload and shut-down).
    void destroyNow(GameObject& g);

    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void runTimedDestroys();
    void flushDestroys();
    void compactLive();
    std::size_t liveCount() const;

    // Batches (see LifecycleBatch).
    void openBatch() { batchStarts_.push_back(batchQueue_.size()); }
    void closeBatch(bool abandoned);

private:
    // Sets (or clears) the scene-singleton slots the component's types declare.
    static void setSingletons(Component& c, bool present);
    void wake(Component& c);
    void wakeObject(GameObject& g);
    void destroyComponentNow(Component& c);
    void endScheduling(Component& c);
    static void collectSubtree(GameObject& root, std::vector<GameObject*>& out);

    Engine& engine_;
    std::vector<Component*> live_; // updating components; null where one left during a pass
    std::vector<Handle> pendingStart_;
    std::vector<Handle> destroyQueue_;
    struct TimedDestroy {
        Handle target;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Handle> batchQueue_;       // objects whose components wait for the batch to close
    std::vector<std::size_t> batchStarts_; // where each open batch began in batchQueue_
};

} // namespace engine
