// Shared pieces of the animation tests: a small rig, a component that records the animation
// events it receives, and clips written inline.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animtest {

// Gives the animation tests a common rig and a way to see which events reached it. The event log
// turns each call into a line of text, so a test can compare order and arguments in one vector.
// Its methods are declared in describe, which lets the engine call them by name.
class EventLog : public engine::Behaviour {
    ENGINE_COMPONENT(EventLog, engine::Behaviour)
public:
    std::vector<std::string> calls;

    void OnStep(int foot) { calls.push_back("step " + std::to_string(foot)); }
    void Say(std::string text) { calls.push_back("say " + text); }
    void Hit() { calls.push_back("hit"); }
    // Kept as whole tenths, so 0.5 is logged as "scale 5" without float formatting.
    void Scale(float f) { calls.push_back("scale " + std::to_string(static_cast<int>(f * 10))); }

    static void describe(engine::Describe<EventLog>& d) {
        d.method(ENGINE_MEMBER(OnStep));
        d.method(ENGINE_MEMBER(Say));
        d.method(ENGINE_MEMBER(Hit));
        d.method(ENGINE_MEMBER(Scale));
    }
};

inline std::shared_ptr<const engine::AnimationClip> clip(const std::string& json) {
    auto c = engine::parseAnimationClip(json, "test.json");
    // A failed parse is recorded but null is still returned, so callers that use the clip directly
    // must check it.
    EXPECT_TRUE(c) << json;
    return c;
}

// Rig
//  └ Arm      (bind pose: at (0.3, 0, 0))
//     └ Hand
struct Rig {
    // These refer to objects made in the engine's active scene, so a Rig must not be used after
    // its Engine is gone.
    engine::GameObject& root;
    engine::Transform& arm;
    engine::Transform& hand;
    EventLog& log;

    explicit Rig(engine::Engine& e)
        : root(e.scenes().activeScene().createObject("Rig")),
          arm(e.scenes().activeScene().createObject("Arm", &root.transform()).transform()),
          hand(e.scenes().activeScene().createObject("Hand", &arm).transform()),
          log(root.addComponent<EventLog>()) {
        // Away from zero, so a restored bind pose differs from a clip that holds the arm at the
        // origin.
        arm.setLocalPosition({0.3f, 0, 0});
    }
};

inline void expectVec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace animtest
