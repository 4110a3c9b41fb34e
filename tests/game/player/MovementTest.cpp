// Walking from the joystick, crouching under ceilings, footsteps by surface and creaking floors.
#include "game/PlayerRig.h"
#include "player/ChangeSlopeLimitTrigger.h"
#include "player/PisoCrujiente.h"

#include <glm/geometric.hpp>

namespace {

using game_test::GameTest;

class Movement : public GameTest {
protected:
    Movement() {
        buildRig();
        // Lets the player settle before a test takes its first position.
        run(0.1);
    }
    // Horizontal metres walked in one second with the knob held at `offset`.
    float walked(glm::vec2 offset) {
        // Measured from wherever the player stands, because calls do not bring it back: a test
        // that walks twice ends at the sum of both walks.
        const glm::vec3 from = player_->transform().position();
        joystick_->SetOffset(offset);
        run(1.0);
        // Centres the knob so that the next measurement does not start with the old offset.
        joystick_->Reset();
        glm::vec3 d = player_->transform().position() - from;
        // Height is left out, so settling on the floor or going up a step does not lengthen the
        // walk.
        d.y = 0.0f;
        return glm::length(d);
    }
};

TEST(JoystickInput, HasADeadZoneOf15AndFullDeflectionAt40) {
    struct Case {
        float offset, input;
    };
    // Past the dead zone the input is (offset - 15) / 25 with the sign kept: 27.5 gives 12.5 / 25
    // = 0.5. It is not limited here, so 100 gives 85 / 25 = 3.4.
    for (const Case c : {Case{0, 0}, Case{10, 0}, Case{15, 0}, Case{-15, 0}, Case{27.5f, 0.5f},
                         Case{40, 1}, Case{-40, -1}, Case{100, 3.4f}}) {
        EXPECT_FLOAT_EQ(game::PlayerMovement::InputFromJoystick({c.offset, 0}).x, c.input)
            << c.offset;
        EXPECT_FLOAT_EQ(game::PlayerMovement::InputFromJoystick({0, c.offset}).y, c.input)
            << c.offset;
    }
}

TEST_F(Movement, TheKnobInsideTheDeadZoneDoesNotMoveAndFullDeflectionIsNeverFaster) {
    EXPECT_TRUE(movement_->canControl);
    EXPECT_LT(walked({10, 0}), 0.01f);
    const float sideways = walked({40, 0});
    EXPECT_NEAR(sideways, 3.5f, 0.15f);
    // Both axes give an input of 3.4, so this shows that the walk limits the combined length:
    // neither the long offset nor the diagonal adds speed.
    const float diagonal = walked({100, 100});
    EXPECT_LE(diagonal, sideways + 0.01f);
    EXPECT_GT(diagonal, 3.3f);
    // the body's right: the offset (40, 0) walked along +X
    EXPECT_GT(player_->transform().position().x, 3.0f);
}

TEST_F(Movement, CrouchingIsSlowerAndNothingMovesWithoutControl) {
    // Sets the posture directly; 2 m in one second compares with 3.5 m standing.
    movement_->UpdateStandUp(false);
    EXPECT_NEAR(walked({0, 40}), 2.0f, 0.15f);
    movement_->canControl = false;
    EXPECT_LT(walked({0, 40}), 0.01f);
}

TEST_F(Movement, CrouchSetsHeightsAndStandingUpIsRefusedUnderALowCeiling) {
    movement_->SwitchStandUp();
    EXPECT_FALSE(movement_->standup);
    EXPECT_FLOAT_EQ(player_->getComponent<engine::CharacterController>()->height(), 0.5f);
    EXPECT_FLOAT_EQ(eyes_->localPosition().y, 0.15f);
    // The ceiling's underside is at 1.9. It is added once the player is already crouched, so the
    // posture was not forced by it.
    engine::GameObject& ceiling = box("Techo", {0, 2.0f, 0}, {4, 0.2f, 4});
    run(0.05);
    EXPECT_FALSE(movement_->CanStandup());
    // The switch normally toggles; when there is no room above it leaves the player crouched.
    movement_->SwitchStandUp();
    EXPECT_FALSE(movement_->standup);
    engine::destroy(&ceiling);
    // The ceiling has to leave the scene before the check for room above can pass.
    run(0.05);
    movement_->SwitchStandUp();
    EXPECT_TRUE(movement_->standup);
    EXPECT_FLOAT_EQ(player_->getComponent<engine::CharacterController>()->height(), 1.65f);
    EXPECT_FLOAT_EQ(eyes_->localPosition().y, 0.75f);
}

TEST(Surfaces, TagsNameTheFootstepSurfaceAndUnknownTagsSoundAsWood) {
    struct Case {
        const char* tag;
        const char* surface;
    };
    // Creaking boards sound as wood underfoot; their creak is a separate sound, tested below.
    for (const Case c : {Case{"wood", "wood"}, Case{"agua", "water"}, Case{"Escalera", "stairs"},
                         Case{"brick", "brick"}, Case{"grass", "grass"}, Case{"creak", "wood"},
                         Case{"metal", "metal"}, Case{"hay", "hay"}, Case{"Untagged", "wood"}})
        EXPECT_EQ(game::PlayerMovement::SurfaceOfTag(c.tag), c.surface) << c.tag;
}

TEST_F(Movement, FootstepsSoundTheSurfaceWalkedOnAndAreSilentWhileHidden) {
    // The grass covers z 3 to 7 with its top at 0.1. At 3.5 m/s the player reaches it in just
    // under a second.
    box("Hierba", {0, -0.4f, 5}, {4, 1, 4}, "grass");
    joystick_->SetOffset({0, 40});
    run(2.0);
    EXPECT_EQ(movement_->lastSurface, "grass");
    EXPECT_TRUE(audio_->isCuePlaying("playerstep_grass"));

    // Still walking, but hidden: no frame may hear a step (a step clip is shorter than a pace).
    audio_->stopAll();
    player_->IsHidden();
    int framesWithSteps = 0;
    for (int frame = 0; frame < 120; ++frame) {
        engine_.runFrame(1.0 / 60.0);
        framesWithSteps += audio_->isGroupPlaying("playerstep") ? 1 : 0;
    }
    EXPECT_EQ(framesWithSteps, 0) << "footsteps while hidden";
    player_->LeaveHide();
    // Called directly so that a step is heard without waiting for the next pace. The player has
    // walked on meanwhile, so the cue is built from the last surface instead of assuming grass.
    movement_->PlayFootstepSounds();
    EXPECT_TRUE(audio_->isCuePlaying("playerstep_" + movement_->lastSurface));
}

class CreakingFloors : public GameTest {
protected:
    void build(bool creaking) {
        // The option is set before the rig is built, which is why the fixture has no constructor
        // and each test calls build() itself.
        options(3, creaking);
        buildRig();
        // The boards cover z 2 to 4 and z 4 to 6, end to end along the path walked straight ahead.
        for (float z : {3.0f, 5.0f}) {
            engine::GameObject& piece = box("Tabla", {0, -0.45f, z}, {2, 1, 2}, "creak");
            pieces_.push_back(&piece.addComponent<game::PisoCrujiente>());
        }
        run(0.1);
    }
    std::vector<game::PisoCrujiente*> pieces_;
};

TEST_F(CreakingFloors, EachPieceCreaksAtMostEveryTenSecondsAndNotInTheFirstTen) {
    build(true);
    game::PisoCrujiente& a = *pieces_[0];
    game::PisoCrujiente& b = *pieces_[1];
    // With the 0.1 s of build() this is still short of ten seconds.
    run(9.5);
    a.Creak();
    EXPECT_EQ(a.lastCreakTime, 0.0f) << "creaked in the first 10 s";
    EXPECT_FALSE(audio_->isCuePlaying("floor_creak"));
    run(1.0);
    a.Creak();
    const float first = a.lastCreakTime;
    EXPECT_GT(first, 10.0f);
    EXPECT_TRUE(audio_->isCuePlaying("floor_creak"));
    b.Creak(); // another piece creaks at once
    // No frame passed between the two calls, so the times are equal. The ten-second wait belongs
    // to each piece and is not shared.
    EXPECT_EQ(b.lastCreakTime, first);
    run(5.0);
    a.Creak();
    EXPECT_EQ(a.lastCreakTime, first);
    // Together with the 5 s above this makes 10.1 s since the first creak, just past the wait.
    run(5.1);
    a.Creak();
    EXPECT_GT(a.lastCreakTime, first + 10.0f);
}

// The quiet first 10 s belong to each game, not to the run: a game that starts a minute into
// the run (after another game) does not creak at once either.
TEST_F(CreakingFloors, TheFirstTenQuietSecondsCountFromTheGamesStart) {
    run(60.0);
    build(true);
    game::PisoCrujiente& a = *pieces_[0];
    a.Creak();
    // The time is that of the game's start although nothing has creaked. Counting the wait from it
    // is what keeps the first ten seconds quiet, by the same rule as between two creaks.
    EXPECT_NEAR(a.lastCreakTime, 60.0f, 0.1f) << "creaked in the first 10 s of the game";
    EXPECT_FALSE(audio_->isCuePlaying("floor_creak"));
    run(10.0);
    a.Creak();
    EXPECT_TRUE(audio_->isCuePlaying("floor_creak"));
}

TEST_F(CreakingFloors, WalkingOverThePiecesCreaksThem) {
    build(true);
    // Uses up the quiet period, so that the walk itself can make the boards creak.
    run(10.0);
    joystick_->SetOffset({0, 40});
    run(2.0);
    EXPECT_GT(pieces_[0]->lastCreakTime, 10.0f);
    // The nearer board is crossed first, so its creak is the earlier one.
    EXPECT_GT(pieces_[1]->lastCreakTime, pieces_[0]->lastCreakTime);
}

TEST_F(CreakingFloors, NeverCreakWhenTheOptionIsOff) {
    build(false);
    // More than ten seconds pass, so the quiet start cannot be the reason for the silence.
    run(11.0);
    joystick_->SetOffset({0, 40});
    run(2.0);
    pieces_[0]->Creak();
    EXPECT_EQ(pieces_[0]->lastCreakTime, 0.0f);
    EXPECT_EQ(pieces_[1]->lastCreakTime, 0.0f);
    EXPECT_FALSE(audio_->isCuePlaying("floor_creak"));
}

} // namespace

namespace {

// The id tells the fingers apart and the position is in screen pixels; the other fields keep their
// defaults.
engine::PointerEventData finger(int id, glm::vec2 at) {
    engine::PointerEventData e;
    e.pointerId = id;
    e.position = at;
    return e;
}

TEST_F(Movement, TheKnobFollowsItsFingerWithinTheRangeAndReturnsWhenLifted) {
    auto& rect = joystick_->gameObject().addComponent<engine::RectTransform>();
    // laid out at the centre (200, 200) of the screen, two pixels per canvas unit
    rect.setScreenRect({100, 100, 300, 300}, 2.0f);
    auto down = finger(3, {200, 200});
    joystick_->onPointerDown(down);
    EXPECT_TRUE(game::TouchControlManager::busy);
    auto drag = finger(3, {281, 150});
    joystick_->onDrag(drag);
    // From the centre the finger is (81, -50) pixels away, which is (40.5, -25) canvas units; the
    // fraction is dropped.
    EXPECT_EQ(joystick_->Offset(), glm::vec2(40, -25)) << "whole canvas units";
    // a second finger neither takes the knob nor moves it
    auto other = finger(5, {500, 500});
    joystick_->onPointerDown(other);
    joystick_->onDrag(other);
    // The first finger owns the control until it is lifted, so events with another id change
    // nothing.
    EXPECT_EQ(game::TouchControlManager::fingerId, 3);
    EXPECT_EQ(joystick_->Offset(), glm::vec2(40, -25));
    rect.setScreenRect({180, 50, 380, 250}, 2.0f); // the layout moved the knob
    auto far = finger(3, {900, -400});
    joystick_->onDrag(far);
    // Each axis is limited to 100 by itself, so the knob can reach the corner of a square and not
    // just the rim of a circle.
    EXPECT_EQ(joystick_->Offset(), glm::vec2(100, -100));
    joystick_->onPointerUp(far);
    EXPECT_EQ(joystick_->Offset(), glm::vec2(0, 0));
    EXPECT_FALSE(game::TouchControlManager::busy);
}

TEST_F(Movement, AClimbingZoneLetsTheCapsuleClimbAndGivesItsSettingsBack) {
    auto* cc = player_->getComponent<engine::CharacterController>();
    // Kept from before the zone, to compare with what the player has after leaving it.
    const float slope = cc->slopeLimit(), step = cc->stepOffset();
    engine::GameObject& zone = object("Escalera", {0, 1, 3});
    auto& trigger = zone.addComponent<engine::BoxCollider>();
    trigger.setSize({2, 2, 2});
    trigger.setIsTrigger(true);
    zone.addComponent<game::ChangeSlopeLimitTrigger>();
    joystick_->SetOffset({0, 40});
    // The zone covers z 2 to 4. At about 3.5 m/s the player is inside it after one second and
    // beyond it after the next run.
    run(1.0);
    EXPECT_TRUE(movement_->inLadder);
    EXPECT_FLOAT_EQ(cc->slopeLimit(), 90.0f);
    EXPECT_FLOAT_EQ(cc->stepOffset(), 0.01f);
    run(1.5);
    EXPECT_FALSE(movement_->inLadder);
    EXPECT_FLOAT_EQ(cc->slopeLimit(), slope);
    EXPECT_FLOAT_EQ(cc->stepOffset(), step);
}

TEST_F(Movement, ThePlayerShovesALooseBoneAtRest) {
    engine::GameObject& bone = object("Hueso", {0, 0.3f, 1.2f});
    bone.setTag("Hueso");
    auto& rb = bone.addComponent<engine::Rigidbody>();
    rb.setMass(2.0f);
    bone.addComponent<engine::BoxCollider>().setSize({0.6f, 0.6f, 0.6f});
    // Gives the bone time to come to rest, so that any movement after this comes from the player.
    run(0.5);
    joystick_->SetOffset({0, 40});
    run(0.6);
    // It started at z 1.2, so it has been pushed at least 0.2 m.
    EXPECT_GT(bone.transform().position().z, 1.4f);
}

} // namespace
