// Two captures that used to leave a mark for the rest of the game: the camera rig kept the
// falling head's scale after waking, and a capture during the climb in through the window left
// the way into the house closed for good.
#include "game/PlayerRig.h"

#include "engine/anim/Animator.h"

#include <glm/geometric.hpp>

namespace {

using game_test::GameTest;

class CaptureRig : public GameTest {
protected:
    void SetUp() override {
        options(3);
        buildRig();
        run(0.1);
    }
};

TEST_F(CaptureRig, AfterWakingTheRigHasItsOwnScaleAgain) {
    engine::Transform& head = *ragdoll_->eyes;
    head.setLocalScale({0.22f, 0.25f, 0.22f});
    player_->Morir(true);
    player_->OnHitMoment();
    run(0.5);
    ASSERT_EQ(look_->transform().parent(), &head) << "the rig rides the head";
    run(6.0);
    ASSERT_FALSE(player_->muerto) << "awake in a room";
    EXPECT_EQ(look_->transform().parent(), nullptr);
    EXPECT_LT(glm::distance(look_->transform().lossyScale(), glm::vec3(1.0f)), 1e-4f);
}

TEST_F(CaptureRig, ACaptureDuringTheWindowClimbStillOpensTheWayIn) {
    engine::GameObject& camera = object("CamaraAnimator", {}, &look_->transform());
    player_->camara_animator = &camera.addComponent<engine::Animator>();
    player_->windowStartTransform = &object("VentanaInicio", {6.6f, 1.6f, 6.5f}).transform();
    player_->windowEndTransform = &object("VentanaFin", {5.0f, 1.6f, 6.5f}).transform();
    player_->windowPlayerEndPosition = &object("VentanaCuerpo", {5.0f, 0.9f, 6.5f}).transform();
    player_->OnEnterFromWindow();
    run(1.0);
    EXPECT_FALSE(player_->entranceCompleted) << "still climbing";
    player_->OnReceivePigAttack();
    run(10.0);
    EXPECT_TRUE(player_->entranceCompleted);
}

} // namespace
