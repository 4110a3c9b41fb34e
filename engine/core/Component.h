// Component: a piece of behaviour or data on a game object; Behaviour: a component that can be
// switched on and off and that owns invokes and routines.
//
// Lifecycle (driven by the engine): awake once, when the object is first active in the
// hierarchy (even if the behaviour is disabled); onEnable each time it becomes active and
// enabled; start once, before its first update; fixedUpdate / update / lateUpdate while active
// and enabled; onDisable when that ends; onDestroy when it is destroyed after having awoken.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Methods.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;

// Run-time type of a component: its name, its base type and how to create one.
struct ComponentType {
    std::string name;
    const ComponentType* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr; // null for abstract types

    bool isA(const ComponentType& other) const {
        for (const ComponentType* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }

    template <typename T>
    static ComponentType make(const char* name, const ComponentType* base) {
        ComponentType t{name, base, nullptr};
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        return t;
    }
};

} // namespace engine

// Declares a component's run-time type; put it first in the class body.
#define ENGINE_COMPONENT(Type, BaseType)                                                           \
public:                                                                                            \
    using Base = BaseType;                                                                         \
    static const ::engine::ComponentType& staticType() {                                           \
        static const ::engine::ComponentType type =                                                \
            ::engine::ComponentType::make<Type>(#Type, &BaseType::staticType());                   \
        return type;                                                                               \
    }                                                                                              \
    const ::engine::ComponentType& type() const override {                                         \
        return staticType();                                                                       \
    }                                                                                              \
                                                                                                   \
private:

namespace engine {

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    static const ComponentType& staticType();
    virtual const ComponentType& type() const { return staticType(); }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    template <typename T>
    T* getComponent() const;

    // Reflected fields (see Fields.h). Subclasses call Base::fields(v) first.
    virtual void fields(FieldVisitor&) {}
    // Called after a tool wrote reflected fields (scene load, console `set`).
    virtual void onFieldsChanged() {}
    // Problems of the authored data (a content check prints them with file and object).
    virtual std::vector<std::string> validate() const { return {}; }
    // Methods callable by name (see Methods.h). Subclasses call Base::methods(m) first.
    virtual void methods(MethodRegistry&) {}
    // Calls a declared method by name; nullopt (logged) when there is none with these
    // arguments.
    std::optional<FieldValue> callMethod(std::string_view name,
                                         std::span<const FieldValue> args = {});

    // Whether this component itself is switched on (Behaviour overrides).
    virtual bool enabledSelf() const { return true; }
    // Active in the hierarchy and enabled: it receives updates.
    bool isActiveAndEnabled() const { return live_; }
    // Destroy has been requested; it goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class Lifecycle;
    friend class Transform;

    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // onEnable ran and onDisable has not yet
    bool startQueued_ = false;
    bool destroyPending_ = false;
    bool updates_ = true; // takes part in the update lists (Transform does not)
    std::int32_t liveIndex_ = -1;
};

class Behaviour : public Component {
    ENGINE_COMPONENT(Behaviour, Component)
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool enabledSelf() const override { return enabled_; }
    void fields(FieldVisitor& v) override;

    // Named delayed calls on game time. A pending invoke survives disabling and deactivation
    // and is cancelled when the component is destroyed.
    void invoke(std::string name, float delay, std::function<void()> fn);
    // Invokes a declared method without arguments by its name.
    void invoke(const std::string& methodName, float delay);
    void invokeRepeating(std::string name, float delay, float repeat, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

    // Routines (see Routine.h) end with the component's destruction or its object's deactivation.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle routine);
    void stopAllRoutines();

private:
    bool enabled_ = true;
};

} // namespace engine
