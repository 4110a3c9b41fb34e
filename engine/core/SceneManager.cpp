// SceneManager: registered scenes, switching at the end of a frame, and the persistent scene.
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Keeps scene builders in a list and turns a load request into a switch in two steps: the load
// calls just store the request, and applyPendingLoad later builds the new scene, empties the old
// one and swaps them. Both scenes exist from construction on, so active_ and persistent_ are
// dereferenced without null checks. Objects moved to the persistent scene outlast a switch,
// because a switch empties just the active one; lookups try the active scene first.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, int buildIndex, Builder builder) {
    auto clash = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.name == name || e.buildIndex == buildIndex;
    });
    if (clash != entries_.end()) {
        Log::error("scene '{}' (index {}) replaces '{}' (index {})", name, buildIndex, clash->name,
                   clash->buildIndex);
        entries_.erase(clash);
    }
    // Kept sorted by build index, because sceneNames returns the entries in list order: indices 2,
    // 0, 1 registered in turn are listed as 0, 1, 2.
    entries_.push_back({std::move(name), buildIndex, std::move(builder)});
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
}

bool SceneManager::hasScene(std::string_view name) const {
    return buildIndexOf(name).has_value();
}

std::optional<int> SceneManager::buildIndexOf(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return e.buildIndex;
    return std::nullopt;
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_)
        names.push_back(e.name);
    return names;
}

bool SceneManager::loadScene(std::string_view name) {
    for (const Entry& e : entries_) {
        if (e.name == name) {
            // A later request overwrites an earlier one, so the last one made in a frame wins; an
            // unknown name leaves the earlier request in place.
            pending_ = Pending{&e, {}};
            return true;
        }
    }
    Log::error("no scene named '{}' is registered", name);
    return false;
}

bool SceneManager::loadScene(int buildIndex) {
    for (const Entry& e : entries_) {
        if (e.buildIndex == buildIndex) {
            pending_ = Pending{&e, {}};
            return true;
        }
    }
    Log::error("no scene has build index {}", buildIndex);
    return false;
}

void SceneManager::loadEmptyScene(std::string name) {
    // The null entry makes applyPendingLoad skip the builder and use build index -1.
    pending_ = Pending{nullptr, std::move(name)};
}

void SceneManager::dontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Log::warning("'{}' is not a root object: only root objects survive scene loads",
                     object.name());
        return;
    }
    Scene& from = object.scene();
    if (&from == persistent_.get()) return;
    // The subtree is listed before any ownership moves, parent before children. The parent links
    // stay as they are, so just the root changes root lists.
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject& g) -> void {
        subtree.push_back(&g);
        for (Transform* c : g.transform().children())
            self(self, c->gameObject());
    };
    collect(collect, object);
    from.removeRoot(object.transform());
    for (GameObject* g : subtree)
        persistent_->adopt(from.release(*g));
    persistent_->addRoot(object.transform());
}

GameObject* SceneManager::findById(std::string_view id) const {
    if (GameObject* g = active_->findById(id)) return g;
    return persistent_->findById(id);
}

GameObject* SceneManager::find(std::string_view pathOrName, bool includeInactive) const {
    if (GameObject* g = active_->find(pathOrName, includeInactive)) return g;
    return persistent_->find(pathOrName, includeInactive);
}

void SceneManager::destroySceneObjects(Scene& scene) {
    Lifecycle& lifecycle = *Engine::get().lifecycle_;
    // Front to back as before, but taken from the end of a reversed list: removing the last
    // root is constant time, so a scene of many roots unloads in linear time.
    std::reverse(scene.roots_.begin(), scene.roots_.end());
    // The loop relies on destroyNow taking the root out of roots_. Roots A, B, C are stored as C,
    // B, A here, so A goes first.
    while (!scene.roots_.empty())
        lifecycle.destroyNow(scene.roots_.back()->gameObject());
}

bool SceneManager::applyPendingLoad() {
    if (!pending_) return false;
    // Taken out and cleared before the builder runs, so a load requested while building or
    // destroying stays pending for the next call.
    const Pending request = std::move(*pending_);
    pending_.reset();
    const std::string name = request.entry ? request.entry->name : request.emptyName;
    auto scene = std::make_unique<Scene>(name, request.entry ? request.entry->buildIndex : -1);
    {
        // The new scene is built completely before anything of it wakes up; the old scene is
        // destroyed between the two, so awake never meets objects of the scene that is leaving.
        LifecycleBatch batch;
        if (request.entry && !request.entry->builder(*scene)) {
            // The partly built scene is freed on return, and the request is already used up, so a
            // failed load is not retried.
            batch.abandon();
            Log::error("scene '{}' failed to load; '{}' stays", name, active_->name());
            return false;
        }
        destroySceneObjects(*active_);
        active_ = std::move(scene);
    }
    Log::info("scene '{}' loaded", name);
    return true;
}

void SceneManager::unloadAll() {
    // Dropped first so that no requested scene is built afterwards. Persistent objects go last and
    // still exist while those of the active scene are destroyed.
    pending_.reset();
    destroySceneObjects(*active_);
    destroySceneObjects(*persistent_);
}

} // namespace engine
