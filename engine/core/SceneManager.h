// SceneManager: the scenes of the build by name and build index, the active scene, and the
// persistent scene that keeps "don't destroy on load" objects. A load requested during a frame
// happens at the end of that frame.
#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneManager {
public:
    // Fills a new scene; returns false (after logging why) when the scene cannot be built, in
    // which case nothing of it is kept and the current scene stays.
    using Builder = std::function<bool(Scene&)>;

    SceneManager();
    ~SceneManager();

    void registerScene(std::string name, int buildIndex, Builder builder);
    bool hasScene(std::string_view name) const;
    std::optional<int> buildIndexOf(std::string_view name) const;
    std::vector<std::string> sceneNames() const; // in build-index order

    // Requests a load at the end of the frame; false (logged) for an unknown scene.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    void loadEmptyScene(std::string name = "Empty");
    bool loadPending() const { return pending_.has_value(); }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Moves a root object (and its children) to the persistent scene.
    void dontDestroyOnLoad(GameObject& object);

    // Searches the active scene, then the persistent one.
    GameObject* find(std::string_view pathOrName, bool includeInactive = true) const;
    // By stable id: the active scene, then the persistent one.
    GameObject* findById(std::string_view id) const;
    template <typename T>
    T* findFirst(bool includeInactive = false) const {
        if (T* t = active_->findFirst<T>(includeInactive)) return t;
        return persistent_->findFirst<T>(includeInactive);
    }
    template <typename T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out = active_->findAll<T>(includeInactive);
        for (T* t : persistent_->findAll<T>(includeInactive))
            out.push_back(t);
        return out;
    }

    // Called by the main loop at the end of a frame; returns true when a scene was switched.
    bool applyPendingLoad();
    // Destroys every object of every scene (engine shut-down).
    void unloadAll();

private:
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    struct Pending {
        const Entry* entry; // null: an empty scene
        std::string emptyName;
    };

    void destroySceneObjects(Scene& scene);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<Pending> pending_;
};

} // namespace engine
