// The demo puppet: a humanoid of 15 box bones with an Animator playing the puppet controller
// (idle, walk, run, attack under assets/animations/) and a component that logs its footsteps.
// Each bone carries a PuppetBox with the size of the box that draws it (this module draws
// nothing: the demo scene's PuppetSkin makes the meshes); the bones' origins are their joints.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

#include <string>

namespace engine {

class Animator;
class Scene;
class Transform;

// The box of one bone, in the bone's local space.
class PuppetBox : public Component {
    ENGINE_COMPONENT(PuppetBox, Component)
public:
    glm::vec3 size{0.1f};   // metres
    glm::vec3 center{0.0f}; // metres, from the joint
    static void describe(Describe<PuppetBox>& d);
};

// Receives the puppet's clip events: footsteps (0 left, 1 right) and the attack's blow.
class PuppetEvents : public Behaviour {
    ENGINE_COMPONENT(PuppetEvents, Behaviour)
public:
    int steps = 0;
    int hits = 0;
    void OnStep(int foot);
    void OnHit();
    static void describe(Describe<PuppetEvents>& d);
};

inline constexpr int kPuppetBones = 15;

// Builds the puppet at the scene root (or under `parent`) and returns its root object; the
// animator starts in "idle". Without its controller file the puppet is built still (logged).
GameObject& createPuppet(Scene& scene, std::string name = "Puppet", Transform* parent = nullptr);

} // namespace engine
