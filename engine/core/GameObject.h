// GameObject: a named thing in a scene, with a tag, a physics layer, an active flag, its
// Transform and its components. Objects are created by a Scene (or by instantiate) and
// destroyed with engine::destroy, which takes effect at the end of the frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The stable id of the scene file ("kitchen_door/leaf"), unique in the scene; empty for
    // objects made by code. Setting an id that another object of the scene holds is refused
    // (logged) and returns false.
    const std::string& id() const { return id_; }
    bool setId(std::string id);
    // The prefab this object is the root of an instance of ("props/Lamp"), else empty.
    const std::string& prefab() const { return prefab_; }
    void setPrefab(std::string prefab) { prefab_ = std::move(prefab); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer); // 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    // "/Root/Child/Leaf"
    std::string path() const;
    bool destroyPending() const { return destroyPending_; }

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    // Adds a component created from its run-time type; null for an abstract type.
    Component* addComponent(const ComponentType& type);

    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* getComponent(const ComponentType& type) const;
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth first; inactive objects only when asked for.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each ancestor.
    template <typename T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever one of its components starts or stops being live (enabled in an
    // active object); never the same for two changes anywhere, so systems that remember what
    // an object's components do can tell when to look again.
    std::uint64_t liveComponentsVersion() const { return liveVersion_; }

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Transform;

    void attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy();

    std::string name_;
    std::string id_;
    std::string prefab_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Scene* scene_;
    std::size_t sceneIndex_ = 0; // position in the scene's object list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t liveVersion_ = 0;
};

template <typename T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

template <typename T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const GameObject& g) -> void {
        if (!includeInactive && !g.activeInHierarchy()) return;
        for (T* t : g.getComponents<T>())
            out.push_back(t);
        for (Transform* child : g.transform().children())
            self(self, child->gameObject());
    };
    walk(walk, *this);
    return out;
}

template <typename T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject().getComponent<T>()) return found;
    return nullptr;
}

// Requests the destruction of an object (with its children) or a component at the end of the
// frame, or `delay` game seconds from now. Destroying a Transform is refused.
void destroy(GameObject* object, float delay = 0.0f);
void destroy(Component* component, float delay = 0.0f);

} // namespace engine
