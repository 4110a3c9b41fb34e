// Game objects: components, activation, and destruction requests.
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene) {
    auto t = std::make_unique<Transform>();
    // The Transform is wired up by hand instead of through attach, so the lifecycle gets no
    // componentAttached call for it. It takes index 0 of components_, and transform_ stays a plain
    // pointer to it while the vector owns it.
    transform_ = t.get();
    t->owner_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Popping from the back destroys components in reverse order of attachment, so the destructors
    // of the others can still reach transform().
    while (!components_.empty())
        components_.pop_back(); // the Transform goes last
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::warning("layer {} of '{}' is outside 0..31; kept {}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
}

bool GameObject::setId(std::string id) {
    // Without this early return, findById would find this very object and refuse its own id.
    if (id == id_) return true;
    if (!id.empty() && scene_->findById(id)) {
        Log::warning("id '{}' is already used in scene '{}'; '{}' keeps '{}'", id, scene_->name(),
                     name_, id_);
        return false;
    }
    // The scene is handed only the object, so unindexing must happen while id_ still holds the old
    // id, and indexing after the new one is stored.
    scene_->unindexId(*this);
    id_ = std::move(id);
    scene_->indexId(*this);
    return true;
}

std::string GameObject::path() const {
    std::string p = "/" + name_;
    // Ancestors are prepended while walking up: "/Leaf", then "/Child/Leaf", then
    // "/Root/Child/Leaf".
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        p = "/" + t->gameObject().name() + p;
    return p;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before the lifecycle hears of the component. With no engine running, the
    // component is still attached, just not announced.
    c.owner_ = this;
    components_.push_back(std::move(component));
    if (Engine* engine = Engine::tryGet()) engine->lifecycle_->componentAttached(c);
}

Component* GameObject::addComponent(const ComponentType& type) {
    if (!type.create) {
        Log::warning("cannot add '{}' to '{}': it is an abstract type", type.name, name_);
        return nullptr;
    }
    std::unique_ptr<Component> component = type.create();
    Component* c = component.get();
    attach(std::move(component));
    return c;
}

Component* GameObject::getComponent(const ComponentType& type) const {
    // Components are tested in attachment order and isA also accepts derived types, so asking for
    // a base type returns the first match.
    for (const auto& c : components_)
        if (c->type().isA(type)) return c.get();
    return nullptr;
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // Reads the parent's cached flag, which must already be current; that is why the recursion
    // goes from the top down.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    for (Transform* child : transform_->children())
        child->gameObject().refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    refreshActiveInHierarchy();
    Engine* engine = Engine::tryGet();
    // The lifecycle is told only when the effective state changed: activating an object under an
    // inactive parent flips activeSelf_ alone. By now the flags of the whole subtree are settled.
    if (!engine || was == activeInHierarchy_) return;
    if (activeInHierarchy_)
        engine->lifecycle_->subtreeActivated(*this);
    else
        engine->lifecycle_->subtreeDeactivated(*this);
}

void destroy(GameObject* object, float delay) {
    if (!object) return;
    Engine& engine = Engine::get();
    if (delay > 0.0f) {
        // A delayed request carries a handle, not a pointer, because the object may be gone before
        // its time comes. Zero and negative delays take the direct request below.
        engine.lifecycle_->requestDestroyLater(object->handle(), engine.time().timeExact() + delay);
        return;
    }
    engine.lifecycle_->requestDestroy(*object);
}

void destroy(Component* component, float delay) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::warning("'{}': a Transform cannot be destroyed; destroy its object instead",
                     component->gameObject().name());
        return;
    }
    Engine& engine = Engine::get();
    if (delay > 0.0f) {
        engine.lifecycle_->requestDestroyLater(component->handle(),
                                               engine.time().timeExact() + delay);
        return;
    }
    engine.lifecycle_->requestDestroy(*component);
}

} // namespace engine
