// The demo puppet with its clips from assets/animations.
#include "AnimFixtures.h"

#include "engine/anim/Puppet.h"
#include "engine/core/Log.h"

namespace {

// Steps a scene holding only the demo puppet through idle, walk, run and attack, and checks that
// the clips resolve to its bones and that their events reach PuppetEvents. The counters are never
// reset, so later expectations include earlier gaits.
TEST(Puppet, WalksWithFootstepsRunsAndAttacksFromItsAssetClips) {
    engine::LogCapture log(true);
    engine::Engine engine(1);
    engine::GameObject& puppet = engine::createPuppet(engine.scenes().activeScene());
    auto& animator = *puppet.getComponent<engine::Animator>();
    auto& events = *puppet.getComponent<engine::PuppetEvents>();
    // Stops here when no controller was loaded, since the states below need one; the first log
    // line, if there is one, is printed as the likely reason.
    ASSERT_TRUE(animator.controller()) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_EQ(puppet.getComponentsInChildren<engine::PuppetBox>().size(),
              static_cast<std::size_t>(engine::kPuppetBones));
    for (const char* state : {"idle", "walk", "run", "attack"})
        EXPECT_TRUE(animator.hasState(state)) << state;

    engine.runFor(1.0);
    EXPECT_EQ(animator.currentStateInfo().name, "idle");
    EXPECT_EQ(events.steps, 0);

    animator.crossFade("walk", 0.1f);
    engine.runFor(1.9); // heels land at 0, 0.5, 1 and 1.5 s
    EXPECT_EQ(events.steps, 4);
    EXPECT_EQ(log.count("footstep left of 'Puppet'"), 2);
    EXPECT_EQ(log.count("footstep right of 'Puppet'"), 2);
    engine::Transform* leg = puppet.transform().find("Hips/LeftUpperLeg");
    ASSERT_TRUE(leg);
    const glm::quat walking = leg->localRotation();

    animator.play("run");
    engine.runFor(1.1); // a quicker gait: heels at 0, 0.3, 0.6 and 0.9 s
    // Running adds four heels to the four from walking, giving 8; the fifth would land at 1.2 s,
    // after the 1.1 s run here.
    EXPECT_EQ(events.steps, 8);
    EXPECT_NE(leg->localRotation(), walking);
    animator.play("attack");
    engine.runFor(1.5);
    EXPECT_EQ(events.hits, 1);
    EXPECT_FALSE(log.contains("is not there")) << "every clip path names a puppet bone";
    EXPECT_FALSE(log.contains("no receiver"));
}

} // namespace
