// The first-person look: drags, the pitch limit, handing the view back and leaving a hiding spot.
#include "game/PlayerRig.h"

#include "engine/core/Math.h"

namespace {

using game_test::GameTest;

class Look : public GameTest {
protected:
    Look() {
        buildRig();
        run(0.1);
        look_->OnStartOrbit();
    }
    // One frame's drag of (dx, dy) units at the default sensitivity.
    void drag(float dx, float dy, bool pc = false) {
        engine_.runFrame(1.0 / 60.0);
        look_->DoOrbit({dx, dy}, pc);
    }
};

TEST_F(Look, PitchStopsAtTheVerticalAndYawIsUnbounded) {
    for (int i = 0; i < 200; ++i)
        drag(30, -30); // upwards on screen pitches the view up (negative pitch)
    EXPECT_FLOAT_EQ(look_->desiredY, 90.0f);
    EXPECT_GT(look_->desiredX, 360.0f);
    for (int i = 0; i < 400; ++i)
        drag(0, 30);
    EXPECT_FLOAT_EQ(look_->desiredY, -90.0f);
}

TEST_F(Look, DragsDoNothingWhileLookingIsOffOrNoDragIsInProgress) {
    look_->canLook = false;
    drag(10, 10, true);
    EXPECT_EQ(look_->desiredX, 0.0f);
    EXPECT_EQ(look_->desiredY, 0.0f);
    look_->canLook = true;
    look_->OnFinishOrbit({0, 0});
    drag(10, 10);
    EXPECT_EQ(look_->desiredX, 0.0f);
    drag(10, 10, true); // the desktop mouse turns without a drag
    EXPECT_NEAR(look_->desiredX, 10 * 25.0f / 60.0f, 1e-4f);
}

TEST_F(Look, TheCameraTurnsTowardsTheWantedAnglesAndTheBodyTakesTheYawAtOnce) {
    look_->desiredX = 90.0f;
    look_->desiredY = 30.0f;
    engine_.runFrame(1.0 / 60.0);
    EXPECT_NEAR(player_->transform().eulerAngles().y, 90.0f, 0.01f);
    const float firstFrame = engine::quatToEuler(look_->transform().rotation()).y;
    EXPECT_GT(firstFrame, 1.0f);
    EXPECT_LT(firstFrame, 60.0f); // a share of the way, not all of it
    run(1.0);
    const glm::vec3 e = look_->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90.0f, 0.1f);
    EXPECT_NEAR(e.x, 30.0f, 0.1f);
    // the rig sits at the eyes
    const glm::vec3 d = look_->transform().position() - eyes_->position();
    EXPECT_LT(glm::dot(d, d), 1e-6f);
}

// A drag turns by the distance dragged, whatever the frame rate: 240 units at the default
// sensitivity turn 100 degrees, in one frame or spread over many.
TEST_F(Look, ADragTurnsByItsLengthAtAnyFrameRate) {
    for (const double fps : {20.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        look_->desiredX = 0.0f;
        look_->desiredY = 0.0f;
        engine_.runFrame(1.0 / fps);
        look_->DoOrbit({240, 0}, false);
        EXPECT_NEAR(look_->desiredX, 100.0f, 1e-3f);
        for (int i = 0; i < 6; ++i) { // the same length in six frames' pieces
            engine_.runFrame(1.0 / fps);
            look_->DoOrbit({0, 10}, false);
        }
        EXPECT_NEAR(look_->desiredY, -25.0f, 1e-3f)
            << "60 units upwards pitch the view up by 25 degrees";
    }
}

TEST_F(Look, FixEulerSetsTheWantedAnglesAndTheCameraAtOnce) {
    look_->OnFixEuler({20, 135, 0});
    EXPECT_FLOAT_EQ(look_->desiredX, 135.0f);
    EXPECT_FLOAT_EQ(look_->desiredY, 20.0f);
    const glm::vec3 e = look_->transform().eulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 0.01f);
    EXPECT_NEAR(e.y, 135.0f, 0.01f);
}

TEST_F(Look, LeavingAHidingSpotLeavesTheViewLevelAlongTheSpotsDirection) {
    engine::GameObject& camPoint = object("PuntoCamara", {5, 1.2f, 5});
    camPoint.transform().setEulerAngles({25, 200, 0});
    engine::GameObject& exit = object("Salida", {6, 0.9f, 4});
    look_->HideIn(camPoint.transform());
    EXPECT_FALSE(look_->canLook);
    const glm::vec3 in = look_->transform().position() - camPoint.transform().position();
    EXPECT_LT(glm::dot(in, in), 1e-6f);

    look_->desiredY = -40.0f;
    look_->HideOut(camPoint.transform(), exit.transform());
    EXPECT_TRUE(look_->canLook);
    EXPECT_EQ(look_->desiredY, 0.0f);
    EXPECT_NEAR(look_->desiredX, 200.0f, 0.01f);
    const glm::vec3 body = player_->transform().position() - exit.transform().position();
    EXPECT_LT(glm::dot(body, body), 1e-6f);
    const glm::vec3 rig = look_->transform().position() - eyes_->position();
    EXPECT_LT(glm::dot(rig, rig), 1e-6f);
}

} // namespace
