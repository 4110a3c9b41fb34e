// A small world for physics tests: an engine, a physics world and helpers to place colliders.
#pragma once

#include "engine/TestLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace physics_test {

// Gives each test its own engine and physics world, helpers that place colliders in the active
// scene, and a clock that moves only when run is called. The layer table is static and shared
// between tests, so the constructor installs the test layers and the destructor puts the defaults
// back. A test usually places objects, calls run, then compares positions or reads what a Recorder
// on one of the objects has gathered.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { test_layers::install(); }
    ~PhysicsTest() override { engine::Layers::resetToDefaults(); }

    engine::Scene& scene() { return engine_.scenes().activeScene(); }

    engine::GameObject& box(const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                            int layer = 0) {
        engine::GameObject& g = scene().createObject(name);
        g.setLayer(layer);
        g.transform().setPosition(pos);
        g.addComponent<engine::BoxCollider>().setSize(size);
        return g;
    }
    // The box is 1 m thick and centred half a metre below y, so its top face lies exactly at y:
    // with 0 it spans -1 to 0.
    engine::GameObject& ground(float y = 0.0f) {
        return box("Ground", {0, y - 0.5f, 0}, {100, 1, 100});
    }
    // Runs `seconds` of game time in 1/50 s frames (one fixed step each).
    void run(double seconds) { engine_.runFor(seconds, 0.02); }

    // Declared before world_, so it is built first and destroyed last.
    engine::Engine engine_{7};
    engine::PhysicsWorld world_;
};

// Records the physics calls an object receives.
class Recorder : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(Recorder, engine::Behaviour)
public:
    std::vector<std::string> events; // "enter Name", "stay Name", "exit Name", "hit Name"
    std::vector<engine::Collision> collisions;
    int stays = 0;

    void onTriggerEnter(engine::Collider& c) override { events.push_back("enter " + name(c)); }
    // Stays go to the counter and not to events, so a test can compare the list of changes as a
    // whole.
    void onTriggerStay(engine::Collider&) override { ++stays; }
    void onTriggerExit(engine::Collider& c) override { events.push_back("exit " + name(c)); }
    void onCollisionEnter(const engine::Collision& c) override {
        events.push_back("collide " + name(*c.collider));
        // Stores a copy, which can still be read after the callback has returned.
        collisions.push_back(c);
    }
    void onCollisionExit(const engine::Collision& c) override {
        events.push_back("separate " + name(*c.collider));
    }
    void onControllerColliderHit(const engine::ControllerColliderHit& h) override {
        events.push_back("hit " + name(*h.collider));
    }

private:
    static std::string name(engine::Collider& c) { return c.gameObject().name(); }
};

} // namespace physics_test
