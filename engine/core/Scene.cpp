// Scene: object ownership, root order and look-ups by path or name.
#include "engine/core/Scene.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Objects still here were never awoken (a failed load) or the engine is gone: no callbacks.
    roots_.clear();
    objects_.clear();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    // Taken before the pointer is moved into objects_; it stays valid because the object itself
    // does not move on the heap.
    GameObject& g = *object;
    adopt(std::move(object));
    // An object is listed either among its parent's children or in roots_, not both. A parent from
    // another scene is refused and the object becomes a root.
    if (parent && &parent->gameObject().scene() == this) {
        g.transform().parent_ = parent;
        parent->children_.push_back(&g.transform());
        g.refreshActiveInHierarchy();
    } else {
        if (parent)
            Log::warning("'{}' created at the root: its parent is in another scene", g.name());
        addRoot(g.transform());
    }
    return g;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    // The position the object is about to take in objects_, which lets release find it without a
    // search.
    object->sceneIndex_ = objects_.size();
    // The earlier holder keeps a duplicate id and the newcomer's is cleared, before indexId could
    // see it.
    if (!object->id_.empty() && byId_.count(object->id_)) {
        Log::warning("id '{}' of '{}' is already used in scene '{}'; the object loses it",
                     object->id_, object->name(), name_);
        object->id_.clear();
    }
    indexId(*object);
    objects_.push_back(std::move(object));
}

// Hands ownership to the caller and fills the gap with the last object: releasing B from A, B, C,
// D leaves A, D, C with D's index set to 1. So objects_ is not in scene order, which comes from
// roots_ and the children lists. The entry in roots_ is not touched here.
std::unique_ptr<GameObject> Scene::release(GameObject& object) {
    const std::size_t index = object.sceneIndex_;
    ENGINE_ASSERT(object.scene_ == this && index < objects_.size() &&
                      objects_[index].get() == &object,
                  "an object is released by a scene that does not hold it at its index");
    unindexId(object);
    std::unique_ptr<GameObject> out = std::move(objects_[index]);
    // When the object is itself the last, its pointer has already been moved out, and setting
    // sceneIndex_ through it would dereference null.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    return out;
}

void Scene::addRoot(Transform& t, int index) {
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(&t);
    else
        roots_.insert(roots_.begin() + index, &t);
}

void Scene::removeRoot(Transform& t) {
    // A root is listed once; searching from the end makes the unload's removals constant time.
    auto it = std::find(roots_.rbegin(), roots_.rend(), &t);
    // A reverse iterator's base() lies one element further on, hence the step first: for B in A,
    // B, C, it.base() is at C and std::next(it).base() at B. A transform that is not listed is
    // ignored.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

void Scene::indexId(GameObject& g) {
    // emplace leaves an existing entry alone, so an id keeps naming its first holder.
    if (!g.id_.empty()) byId_.emplace(g.id_, &g);
}

void Scene::unindexId(const GameObject& g) {
    // The pointer comparison protects the entry when another object holds the same id.
    if (auto it = byId_.find(g.id_); it != byId_.end() && it->second == &g) byId_.erase(it);
}

GameObject* Scene::findById(std::string_view id) const {
    auto it = byId_.find(std::string(id));
    return it == byId_.end() ? nullptr : it->second;
}

std::string Scene::freshId(std::string_view base) {
    // A copy of a copy counts on from the original's base ("lamp~2" -> "lamp~3").
    if (const std::size_t tilde = base.rfind('~');
        tilde != std::string_view::npos && tilde + 1 < base.size() &&
        base.find_first_not_of("0123456789", tilde + 1) == std::string_view::npos)
        base = base.substr(0, tilde);
    // A new base starts at 0, so its first id ends in "~1". The counter only rises, so two calls
    // differ even if the first id was not yet indexed; the loop skips ids already in the scene.
    int& counter = idCounters_[std::string(base)];
    std::string id;
    do
        id = fmt::format("{}~{}", base, ++counter);
    while (byId_.count(id));
    return id;
}

GameObject* Scene::find(std::string_view pathOrName, bool includeInactive) const {
    if (pathOrName.empty()) return nullptr;
    if (pathOrName.front() == '/') {
        // "/House/Kitchen/Door" splits into the root name "House" and the path "Kitchen/Door".
        // Roots may share a name, so a failed look-up under one goes on to the next.
        std::string_view rest = pathOrName.substr(1);
        const std::size_t slash = rest.find('/');
        const std::string_view rootName = rest.substr(0, slash);
        for (Transform* root : roots_) {
            if (root->gameObject().name() != rootName) continue;
            Transform* t =
                slash == std::string_view::npos ? root : root->find(rest.substr(slash + 1));
            if (t && (includeInactive || t->gameObject().activeInHierarchy()))
                return &t->gameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& g) {
            if (g.name() == pathOrName) found = &g;
            // False ends the walk at the first match. With includeInactive false, the walk does
            // not descend below an inactive object.
            return found == nullptr;
        },
        includeInactive);
    return found;
}

} // namespace engine
