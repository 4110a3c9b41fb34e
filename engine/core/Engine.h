// Engine: the running game loop and its services (time, scenes, scheduler, random, component
// types). One engine runs at a time; components reach it through Engine::get().
//
// Each frame: pending starts, 0..n fixed steps (fixedUpdate, systems, fixed-step routines),
// update, invokes, routines after update, late update, systems' late work (rendering), routines
// at the end of the frame, destruction of what was destroyed, then a requested scene switch.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <memory>
#include <vector>

namespace engine {

// An engine module that takes part in the loop (physics, navigation, audio, rendering).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void fixedStep() {}  // after the components' fixedUpdate
    virtual void update() {}     // before the components' update
    virtual void lateUpdate() {} // after the components' lateUpdate
    virtual void endFrame() {}   // after end-of-frame routines, before destruction
};

// Keeps components' awake/enable waiting while a batch of objects is built (a scene load or
// an instantiate), then runs them in creation order as the batch closes.
class LifecycleBatch {
public:
    LifecycleBatch();
    ~LifecycleBatch();
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;
    // Leaves the batch without running the lifecycle of what it built (a failed load).
    void abandon() { abandoned_ = true; }

private:
    bool abandoned_ = false;
};

class Engine {
public:
    explicit Engine(std::uint64_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get() { return *current_; }
    static Engine* tryGet() { return current_; }

    Time& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    ComponentRegistry& components() { return components_; }

    void addSystem(EngineSystem* system); // not owned; removed with removeSystem
    void removeSystem(EngineSystem* system);
    // A system this engine owns, made and added on first use by the module that needs it (the
    // tweens) and destroyed with the engine, after its scenes.
    template <typename T>
    T& ownedSystem() {
        for (const auto& s : ownedSystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto made = std::make_unique<T>();
        T& ref = *made;
        ownedSystems_.push_back(std::move(made));
        addSystem(&ref);
        return ref;
    }

    // Runs one frame that lasted `unscaledSeconds`.
    void runFrame(double unscaledSeconds);
    // Runs frames of `frameSeconds` until `seconds` of unscaled time have passed.
    void runFor(double seconds, double frameSeconds = 1.0 / 60.0);

    std::size_t updatingComponents() const;

private:
    void forEachSystem(void (EngineSystem::*pass)());
    friend class Behaviour;
    friend class GameObject;
    friend class LifecycleBatch;
    friend class Lifecycle;
    friend class SceneManager;
    friend class Transform;
    friend void destroy(GameObject*, float);
    friend void destroy(Component*, float);

    static inline Engine* current_ = nullptr;
    Engine* previous_ = nullptr; // the engine that ran before this one (tests nest them)

    Time time_;
    Random random_;
    Scheduler scheduler_;
    ComponentRegistry components_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::unique_ptr<EngineSystem>> ownedSystems_;
    std::unique_ptr<class Lifecycle> lifecycle_;
};

// A deep copy of `original` and its children with their components and reflected fields, added
// to the active scene (under `parent` when given). References that point inside the original
// tree point to the matching objects of the copy.
GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent = nullptr);

// Shorthands for game code.
inline Time& gameTime() {
    return Engine::get().time();
}
inline Random& random() {
    return Engine::get().random();
}
inline SceneManager& scenes() {
    return Engine::get().scenes();
}
inline void dontDestroyOnLoad(GameObject& object) {
    scenes().dontDestroyOnLoad(object);
}

} // namespace engine
