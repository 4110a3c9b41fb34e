// The head-look: how far a neck-and-head chain turns towards a target at each side angle, the
// limit behind him, a still pose while paused, and an arm that keeps its direction.
#include "game/PlayerRig.h"

#include "characters/HeadLookControllerSimple.h"
#include "engine/core/Engine.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using game::HeadLookControllerSimple;
using game_test::GameTest;

class HeadLook : public GameTest {
protected:
    // A body at the origin facing +Z: neck (the chain's first bone) and head (the last), an arm
    // hanging from the neck with a hand below it, and a target 10 m away at `degrees` to the right.
    void build(float degrees) {
        engine::LifecycleBatch batch;
        engine::GameObject& body = object("Cuerpo");
        neck_ = &object("Cuello", {0, 1.5f, 0}, &body.transform()).transform();
        neck_->setLocalPosition({0, 1.5f, 0});
        head_ = &object("Cabeza", {}, neck_).transform();
        head_->setLocalPosition({0, 0.1f, 0});
        arm_ = &object("Brazo", {}, neck_).transform();
        arm_->setLocalPosition({0.2f, 0, 0});
        object("Mano", {}, arm_).transform().setLocalPosition({0, -0.5f, 0});
        const float a = glm::radians(degrees);
        target_ = &object("Objetivo", {10 * std::sin(a), 1.6f, 10 * std::cos(a)}).transform();
        look_ = &body.addComponent<HeadLookControllerSimple>();
        game::BendingSegment s;
        s.firstTransform = neck_;
        s.lastTransform = head_;
        look_->segments = {s};
        look_->nonAffectedJoints = {{arm_, 0.0f}};
        look_->camToLook = target_;
        look_->overrideAnimation = true; // no animator here: each frame starts from the rest pose
    }
    float headYaw() const {
        const glm::vec3 f = head_->forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    HeadLookControllerSimple* look_ = nullptr;
    engine::Transform *neck_ = nullptr, *head_ = nullptr, *arm_ = nullptr, *target_ = nullptr;
};

TEST_F(HeadLook, TheChainSettlesAtTheLaggedShareOfTheAngleAndStopsAtItsLimit) {
    struct Case {
        float target, settled;
    };
    // max(0.6 x angle, angle - 30), at most 80 each way
    const Case cases[] = {{50, 30}, {100, 70}, {-100, -70}, {20, 12}, {179, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        engine_.scenes().unloadAll();
        build(c.target);
        run(4.0);
        EXPECT_NEAR(look_->segments[0].angleH, c.settled, 0.5f);
        EXPECT_NEAR(headYaw(), c.settled, 1.0f);
    }
}

TEST_F(HeadLook, WhilePausedThePoseIsLeftAsItIsAndAnArmKeepsItsDirection) {
    build(60);
    run(4.0);
    const glm::vec3 hand = arm_->child(0)->position() - arm_->position();
    EXPECT_NEAR(glm::distance(glm::normalize(hand), glm::vec3(0, -1, 0)), 0.0f, 0.02f)
        << "the arm hangs as before while the neck turns";
    const float turned = headYaw();
    EXPECT_GT(turned, 30.0f);
    engine::gameTime().setTimeScale(0.0f);
    head_->setLocalRotation(glm::quat(1, 0, 0, 0));
    neck_->setLocalRotation(glm::quat(1, 0, 0, 0));
    run(1.0);
    EXPECT_NEAR(headYaw(), 0.0f, 0.01f) << "paused: nothing turns";
    engine::gameTime().setTimeScale(1.0f);
}

} // namespace
