// The hiding spots on the butcher's small farm: the hide button shown and hidden by the spot's
// volume, hiding and coming out, and what the butcher does about a hidden player he did or did
// not see hide.
#include "ButcherRig.h"

#include "characters/FastHide.h"
#include "engine/physics/CharacterController.h"

namespace {

using game_test::BS;
using game_test::ButcherTest;
using game_test::Dif;

class Hiding : public ButcherTest {
protected:
    // A wardrobe whose back stands at z = -1.5, facing north (+z) like the player's body at
    // the origin: its volume covers the wardrobe and 1.5 m in front of it, the player included.
    void makeSpot() {
        engine::LifecycleBatch batch;
        engine::GameObject& g = object("Armario", {0, 0, -1.2f});
        auto& volume = g.addComponent<engine::BoxCollider>();
        volume.setSize({1.2f, 2.0f, 2.4f});
        volume.setCenter({0, 1.0f, 0.9f});
        volume.setIsTrigger(true);
        spot_ = &g.addComponent<game::FastHide>();
        inside_ = &object("Dentro", {0, 1.5f, -1.2f}, &g.transform()).transform();
        front_ = &object("Frente", {0, 0.93f, 0.2f}, &g.transform()).transform();
        spot_->camPosition = inside_;
        spot_->enemiePositionToDiscover = front_;
    }
    bool buttonShown() const { return ui_->esconderse->activeSelf(); }
    bool capsuleOn() const {
        return player_->getComponent<engine::CharacterController>()->enabled();
    }
    // No attack for `seconds`: whether he left the hidden player alone all that time.
    bool leavesAlone(double seconds) {
        return !runUntil([&] { return butcher_->state() == BS::ATTACK || player_->muerto; },
                         seconds);
    }

    game::FastHide* spot_ = nullptr;
    engine::Transform* inside_ = nullptr;
    engine::Transform* front_ = nullptr;
};

TEST_F(Hiding, TheVolumeShowsTheButtonAndLeavingItHidesTheButtonButKeepsTheSpot) {
    build(Dif::Normal, {20, 0, 20});
    makeSpot();
    look_->canLook = true;
    run(0.1);
    EXPECT_EQ(player_->currentFastHidding.get(), spot_);
    EXPECT_TRUE(buttonShown());
    placePlayer({5, 0.9f, 5});
    run(0.1);
    EXPECT_FALSE(buttonShown());
    EXPECT_EQ(player_->currentFastHidding.get(), spot_) << "only his attack clears the spot";

    // While he attacks, standing in the volume shows nothing.
    butcher_->setState(BS::ATTACK);
    placePlayer({0, 0.9f, 0});
    run(0.1);
    EXPECT_FALSE(buttonShown());
    // Nor while the view may not look around (a scripted move, a capture).
    butcher_->setState(BS::IDLE);
    look_->canLook = false;
    run(0.1);
    EXPECT_FALSE(buttonShown());
    look_->canLook = true;
    run(0.1);
    EXPECT_TRUE(buttonShown());
}

TEST_F(Hiding, HidingSitsTheViewInsideAndComingOutStandsThePlayerAtTheFront) {
    build(Dif::Normal, {20, 0, 20});
    makeSpot();
    look_->canLook = true;
    run(0.1);
    ASSERT_TRUE(game::FastHide::Esconderse(player_));
    EXPECT_TRUE(player_->isHidden);
    EXPECT_TRUE(spot_->isHiddenHere);
    EXPECT_FALSE(movement_->canControl);
    EXPECT_FALSE(look_->canLook);
    EXPECT_FALSE(look_->canMove);
    EXPECT_FALSE(capsuleOn());
    EXPECT_FALSE(ui_->joystick->activeSelf()) << "the walking controls go while hidden";
    run(0.5);
    EXPECT_NEAR(glm::distance(look_->transform().position(), inside_->position()), 0, 1e-3f)
        << "the view stays inside, it does not follow the eyes";
    EXPECT_TRUE(buttonShown()) << "the button is the way out";

    // Turned round inside, the player comes out facing the way the spot looks.
    player_->transform().setEulerAngles({0, 120, 0});
    ASSERT_TRUE(game::FastHide::Esconderse(player_));
    EXPECT_FALSE(player_->isHidden);
    EXPECT_FALSE(spot_->isHiddenHere);
    EXPECT_TRUE(movement_->canControl);
    EXPECT_TRUE(look_->canLook);
    EXPECT_TRUE(capsuleOn());
    EXPECT_TRUE(ui_->joystick->activeSelf());
    EXPECT_NEAR(glm::distance(player_->transform().position(), front_->position()), 0, 1e-3f);
    EXPECT_NEAR(glm::distance(look_->transform().position(), eyes_->position()), 0, 1e-3f);
    EXPECT_NEAR(look_->desiredX, 0.0f, 0.5f);
    EXPECT_EQ(look_->desiredY, 0.0f);
    // Standing in the volume at the front, the button comes back for the next time.
    run(0.1);
    EXPECT_TRUE(buttonShown());

    // Without a spot, the button only warns.
    player_->currentFastHidding = nullptr;
    EXPECT_FALSE(game::FastHide::Esconderse(player_));
    EXPECT_FALSE(player_->isHidden);
}

// He chased the player round a corner and lost sight: he searches where he last saw the player,
// right at the wardrobe's front, and goes his way.
TEST_F(Hiding, HiddenUnseenHeSearchesTheFrontAndLeaves) {
    build(Dif::Normal, {0, 0, 8});
    makeSpot();
    look_->canLook = true;
    playerLooks(false);
    wake();
    run(0.1);
    // Behind him: he neither sees the player nor the hiding.
    butcher_->transform().setEulerAngles({0, 0, 0});
    ASSERT_TRUE(game::FastHide::Esconderse(player_));
    EXPECT_FALSE(butcher_->sawPlayerHiding);
    butcher_->targetTransform = &movement_->transform();
    butcher_->TryToSetTargetPosition(front_->position(), BS::FOLLOWING_LAST_SEEN_POSITION);
    ASSERT_TRUE(runUntil([&] { return butcher_->state() == BS::LOOKING_AROUND; }, 10.0));
    EXPECT_LT(glm::distance(butcher_->position(), front_->position()), 1.2f)
        << "he stands at the front, in the spot's volume";
    EXPECT_TRUE(leavesAlone(12.0)) << "he must not find a player he did not see hide";
    EXPECT_TRUE(player_->isHidden);
    EXPECT_TRUE(spot_->isHiddenHere);
    EXPECT_FALSE(player_->muerto);
}

// Hiding while he watches: he comes to the spot, pulls the player out to the front and strikes.
// In ghost mode the same sighting is never punished in the spot.
TEST_F(Hiding, SeenHidingHePullsThePlayerOutAndAttacksUnlessInGhostMode) {
    for (const bool ghost : {false, true}) {
        SCOPED_TRACE(ghost ? "ghost mode" : "normal");
        engine_.scenes().unloadAll();
        build(Dif::Normal, {0, 0, 7});
        makeSpot();
        look_->canLook = true;
        playerLooks(true);
        wake();
        ASSERT_TRUE(runUntil([&] { return butcher_->canSeeTarget; }, 1.0));
        ASSERT_TRUE(game::FastHide::Esconderse(player_));
        EXPECT_TRUE(butcher_->sawPlayerHiding);
        EXPECT_TRUE(butcher_->hasDestination());
        EXPECT_NEAR(glm::distance(butcher_->destination(), front_->position()), 0, 1.0f)
            << "he goes to the spot's front";
        // Ghost mode as the options would set it; the sighting already happened.
        butcher_->ghostMode = ghost;
        if (ghost) {
            EXPECT_TRUE(leavesAlone(12.0));
            EXPECT_TRUE(spot_->isHiddenHere);
            continue;
        }
        ASSERT_TRUE(runUntil([&] { return butcher_->state() == BS::ATTACK; }, 10.0));
        EXPECT_TRUE(player_->muerto);
        EXPECT_FALSE(spot_->isHiddenHere);
        EXPECT_EQ(player_->currentFastHidding.get(), nullptr);
        EXPECT_NEAR(glm::distance(player_->transform().position(), front_->position()), 0, 1e-3f)
            << "pulled out to the front";
        EXPECT_TRUE(capsuleOn());
        EXPECT_FALSE(buttonShown());
        // The blow lands and the player falls from the front.
        EXPECT_TRUE(runUntil([&] { return ragdoll_->ragdoll->activeSelf(); }, 3.0));
    }
}

} // namespace
