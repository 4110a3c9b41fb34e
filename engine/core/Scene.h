// Scene: owns a set of game objects and their root order. Scenes are made by the SceneManager
// (a registered scene, an empty one, and the persistent scene of "don't destroy on load").
#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; } // -1 for scenes outside the build list

    // A new active object at the root (or under `parent`, keeping its local pose at zero).
    GameObject& createObject(std::string name, Transform* parent = nullptr);

    const std::vector<Transform*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // By absolute path ("/House/Kitchen/Door") or by name (the first in scene order: roots in
    // order, each depth first). Inactive objects are found too unless excluded.
    GameObject* find(std::string_view pathOrName, bool includeInactive = true) const;
    // By stable id (GameObject::id), in constant time.
    GameObject* findById(std::string_view id) const;
    // An id not used in the scene made from `base`: "base~1", "base~2"... (copies made at run
    // time; the copy of "base~1" is numbered on from "base").
    std::string freshId(std::string_view base);
    // Calls fn for every object in scene order; fn returns false to stop.
    template <typename Fn>
    void forEachObject(Fn&& fn, bool includeInactive = true) const;

    template <typename T>
    T* findFirst(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject([&](GameObject& g) { return (found = g.getComponent<T>()) == nullptr; },
                      includeInactive);
        return found;
    }
    template <typename T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject(
            [&](GameObject& g) {
                for (T* t : g.getComponents<T>())
                    out.push_back(t);
                return true;
            },
            includeInactive);
        return out;
    }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Transform;

    void adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> release(GameObject& object);
    void addRoot(Transform& t, int index = -1);
    void removeRoot(Transform& t);
    void indexId(GameObject& g);
    void unindexId(const GameObject& g);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
    std::unordered_map<std::string, GameObject*> byId_;
    std::unordered_map<std::string, int> idCounters_; // last number freshId gave each base
};

template <typename Fn>
void Scene::forEachObject(Fn&& fn, bool includeInactive) const {
    auto walk = [&](auto& self, Transform& t) -> bool {
        GameObject& g = t.gameObject();
        if (!includeInactive && !g.activeInHierarchy()) return true;
        if (!fn(g)) return false;
        for (std::size_t i = 0; i < t.children().size(); ++i)
            if (!self(self, *t.children()[i])) return false;
        return true;
    };
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (!walk(walk, *roots_[i])) return;
}

} // namespace engine
