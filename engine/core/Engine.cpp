// The main loop and instantiate.
#include "engine/core/Engine.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

// Runs the game loop and makes deep copies of object trees. The engine registers itself as the
// current one, and the batches, the scene shorthands and `instantiate` reach it through that
// pointer. A frame passes control between the lifecycle (components), the systems and the
// scheduler (routines and invokes) in a fixed order, and leaves destruction and scene switches to
// the end. Copying has two passes inside a batch: first the tree is built and old handles are
// mapped to new ones, then field values are carried over with their references remapped.
LifecycleBatch::LifecycleBatch() {
    Engine::get().lifecycle_->openBatch();
}
// Closing in the destructor means that leaving the scope early still ends the batch; `abandon()`
// has to be called before that to keep the lifecycle from running.
LifecycleBatch::~LifecycleBatch() {
    Engine::get().lifecycle_->closeBatch(abandoned_);
}

Engine::Engine(std::uint64_t seed) : random_(seed), scheduler_(time_) {
    // A nested engine (a test inside a test fixture) takes over until it is destroyed.
    previous_ = current_;
    // Set before the lifecycle and the scene manager are made, so that Engine::get() already
    // returns this engine while they are constructed.
    current_ = this;
    time_.install();
    lifecycle_ = std::make_unique<Lifecycle>(*this);
    scenes_ = std::make_unique<SceneManager>();
    registerCoreComponents(components_);
}

Engine::~Engine() {
    // Scenes go first, while the lifecycle and the scheduler still exist to serve the objects
    // being taken down. Pending destroys are flushed before the scheduler is cleared and the scene
    // manager is released.
    scenes_->unloadAll();
    lifecycle_->flushDestroys();
    scheduler_.clear();
    scenes_.reset();
    time_.uninstall();
    // Only the current engine hands over. The previous one gets its clock installed again, since
    // this engine's clock took its place.
    if (current_ == this) {
        current_ = previous_;
        if (previous_) previous_->time_.install();
    }
}

void Engine::addSystem(EngineSystem* system) {
    // Adding a system twice keeps one entry, so it gets each pass once per call.
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

// By index: a system made on first use during a pass (the tweens, first asked for by a button
// clicked in a system's own update) joins the list while it is walked.
void Engine::forEachSystem(void (EngineSystem::*pass)()) {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        (systems_[i]->*pass)();
}

void Engine::runFrame(double unscaledSeconds) {
    // The clock decides how many fixed steps this frame holds. With zero steps the whole fixed
    // block is skipped, but the update passes below still run once.
    const int steps = time_.beginFrame(unscaledSeconds);
    lifecycle_->runStarts();
    for (int i = 0; i < steps; ++i) {
        time_.beginFixedStep();
        lifecycle_->runFixedUpdate();
        forEachSystem(&EngineSystem::fixedStep);
        scheduler_.resumeAfterFixedStep();
        time_.endFixedStep();
    }
    forEachSystem(&EngineSystem::update);
    lifecycle_->runUpdate();
    scheduler_.runInvokes();
    scheduler_.resumeAfterUpdate();
    lifecycle_->runLateUpdate();
    forEachSystem(&EngineSystem::lateUpdate);
    time_.setEndOfFrame(true);
    scheduler_.resumeEndOfFrame();
    forEachSystem(&EngineSystem::endFrame);
    time_.setEndOfFrame(false);
    // Timed destroys run before the flush so that objects whose time is up can go in this same
    // frame. The scene switch comes last, when no component, system or routine of the frame is
    // still to run.
    lifecycle_->runTimedDestroys();
    lifecycle_->flushDestroys();
    lifecycle_->compactLive();
    scenes_->applyPendingLoad();
}

void Engine::runFor(double seconds, double frameSeconds) {
    // The small tolerance absorbs rounding in the summed frame times: without it, sixty frames of
    // 1/60 s that add up to just under 1 would cause a sixty-first. `frameSeconds` must move the
    // unscaled clock forward, as nothing else ends the loop.
    const double end = time_.unscaledTimeExact() + seconds - 1e-9;
    while (time_.unscaledTimeExact() < end)
        runFrame(frameSeconds);
}

std::size_t Engine::updatingComponents() const {
    return lifecycle_->liveCount();
}

// ---- instantiate ------------------------------------------------------------------------------

namespace {

struct HandleKey {
    std::size_t operator()(const Handle& h) const {
        return (static_cast<std::size_t>(h.slot) << 32) ^ h.generation;
    }
};

struct CloneState {
    std::unordered_map<Handle, Handle, HandleKey> map;
    std::vector<std::pair<Component*, Component*>> pairs; // original, copy
};

// The id of a copy: objects of the original instance ("lamp/bulb" under "lamp") follow the
// copy's root id ("lamp~2/bulb"); others get a fresh number of their own.
std::string copyId(const GameObject& original, const std::string& originalRoot,
                   const std::string& copyRoot, Scene& scene) {
    const std::string& id = original.id();
    if (id.empty()) return {};
    if (id == originalRoot) return copyRoot;
    // The slash is part of the comparison, so "lampshade" does not count as lying under "lamp". If
    // the derived id is already taken in the scene, the object falls through to a fresh one.
    if (!copyRoot.empty() && id.size() > originalRoot.size() &&
        id.compare(0, originalRoot.size() + 1, originalRoot + "/") == 0) {
        std::string candidate = copyRoot + id.substr(originalRoot.size());
        if (!scene.findById(candidate)) return candidate;
    }
    return scene.freshId(id);
}

GameObject& cloneTree(const GameObject& original, Scene& scene, Transform* parent, CloneState& s,
                      const std::string& originalRoot, const std::string& copyRoot) {
    GameObject& copy = scene.createObject(original.name(), parent);
    copy.setId(copyId(original, originalRoot, copyRoot, scene));
    copy.setPrefab(original.prefab());
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    copy.setActive(original.activeSelf());
    const Transform& from = original.transform();
    copy.transform().setLocalPositionAndRotation(from.localPosition(), from.localRotation());
    copy.transform().setLocalScale(from.localScale());
    s.map[original.handle()] = copy.handle();
    s.map[from.handle()] = copy.transform().handle();
    for (const auto& component : original.components()) {
        // The new object already has its transform, which was filled in and mapped above; adding
        // it again here would be wrong.
        if (component.get() == &from) continue;
        Component* c = copy.addComponent(component->type());
        if (!c) continue;
        s.map[component->handle()] = c->handle();
        s.pairs.emplace_back(component.get(), c);
    }
    for (Transform* child : from.children())
        cloneTree(child->gameObject(), scene, &copy.transform(), s, originalRoot, copyRoot);
    return copy;
}

} // namespace

GameObject& instantiate(const GameObject& original, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : scenes().activeScene();
    CloneState state;
    LifecycleBatch batch; // everything is copied before the first awake
    const std::string copyRoot = original.id().empty() ? "" : scene.freshId(original.id());
    GameObject& copy = cloneTree(original, scene, parent, state, original.id(), copyRoot);
    // A handle found in the map leads to its copy. Any other handle, such as a reference to an
    // object outside the original tree, is returned as it is, so original and copy share that
    // target.
    const HandleRemap remap = [&state](Handle h) {
        auto it = state.map.find(h);
        return it == state.map.end() ? h : it->second;
    };
    // This has to wait until the whole tree exists: a field of the first component may refer to an
    // object cloned last, whose new handle is known only now. `onFieldsChanged` follows once all
    // the fields of that copy are restored.
    for (auto [from, to] : state.pairs) {
        FieldSnapshot snapshot;
        from->visitFields(snapshot);
        FieldRestore restore(snapshot.record, remap);
        to->visitFields(restore);
        to->onFieldsChanged();
    }
    return copy;
}

GameObject& instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    LifecycleBatch batch; // placed before it wakes up
    // The inner call closes its own batch, but the one opened here is still open, which keeps
    // awake waiting until the position and rotation are set.
    GameObject& copy = instantiate(original, parent);
    copy.transform().setPositionAndRotation(position, rotation);
    return copy;
}

} // namespace engine
