// The butcher's decisions on a small farm: the distance rule, when he roars or chases, hearing,
// speeds by difficulty, ghost mode, the music-box errand, attacks, knock-outs and the watchdog.
#include "ButcherRig.h"

#include "engine/physics/Rigidbody.h"
#include "player/Arma.h"
#include "world/ContainerBehaviour.h"

namespace {

using game_test::BS;
using game_test::Butcher;
using game_test::ButcherTest;
using game_test::Dif;

TEST(ButcherDistance, AnotherFloorCountsAsAtLeastFiveMetres) {
    struct Case {
        glm::vec3 from, to;
        float expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 1.4f, 4}, 5.0f},        // heights ignored within 1.5 m
        {{0, 0, 0}, {0, 3, 2}, 5.0f + 3.6056f}, // the floor above, 2 m away
        {{0, 3, 0}, {0, 0, 0}, 8.0f},           // straight below
        {{1, 0, 1}, {1, 1.5f, 1}, 0.0f},        // exactly 1.5 m is still the same floor
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Butcher::GetDistanceBetween(c.from, c.to), c.expected, 1e-3f)
            << c.to.x << "," << c.to.y << "," << c.to.z;
}

// What a newly seen, watching player makes of him at each distance on each difficulty.
TEST_F(ButcherTest, ANoticedSightingRoarsOrChasesByDistanceAndDifficulty) {
    struct Case {
        Dif dificultad;
        float metres;
        BS expected;
    };
    const Case cases[] = {
        {Dif::Facil, 6.0f, BS::SEEN_TARGET},       {Dif::Extrema, 6.0f, BS::SEEN_TARGET},
        {Dif::Normal, 3.0f, BS::FOLLOWING_TARGET}, {Dif::Extrema, 3.0f, BS::FOLLOWING_TARGET},
        {Dif::Dificil, 7.5f, BS::SEEN_TARGET},     {Dif::Extrema, 7.5f, BS::FOLLOWING_TARGET},
        {Dif::Dificil, 1.0f, BS::ATTACK}, // he turns to chase and the chase step strikes at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::EstadoJuego::NombreDificultad(c.dificultad) + " at " +
                     std::to_string(c.metres));
        engine_.scenes().unloadAll();
        build(c.dificultad, {0, 0, c.metres});
        playerLooks(true);
        wake();
        butcher_->IA();
        EXPECT_TRUE(butcher_->canSeeTarget);
        EXPECT_NEAR(butcher_->distanceToTarget, c.metres, 0.05f);
        EXPECT_EQ(butcher_->state(), c.expected);
    }
}

TEST_F(ButcherTest, AnUnawarePlayerAtOneMetreIsCaughtAndThePlayerAboveIsNot) {
    build(Dif::Normal, {0, 0, 1});
    playerLooks(false);
    wake();
    butcher_->IA();
    EXPECT_EQ(butcher_->state(), BS::ATTACK);
    EXPECT_TRUE(player_->muerto) << "the attack takes control away at once";
    // The blow lands at the attack clip's hit event and the player falls.
    ASSERT_TRUE(runUntil([&] { return ragdoll_->ragdoll->activeSelf(); }, 2.0));

    engine_.scenes().unloadAll();
    build(Dif::Normal, {0, 0, 2});
    box("Altillo", {0, 2.75f, 0}, {1, 0.5f, 1});
    placePlayer({0, 3.9f, 0});
    playerLooks(false);
    wake();
    butcher_->IA();
    EXPECT_TRUE(butcher_->canSeeTarget);
    EXPECT_GT(butcher_->distanceToTarget, 5.0f);
    EXPECT_EQ(butcher_->state(), BS::FOLLOWING_TARGET) << "he chases, he does not strike upwards";
    EXPECT_FALSE(player_->muerto);
}

TEST_F(ButcherTest, GhostModeNeverSeesThePlayerButStillHears) {
    build(Dif::Fantasma, {0, 0, 1});
    EXPECT_TRUE(butcher_->ghostMode);
    playerLooks(false);
    wake();
    run(2.0);
    EXPECT_FALSE(butcher_->canSeeTarget);
    EXPECT_NE(butcher_->state(), BS::ATTACK);
    EXPECT_FALSE(player_->muerto);
    butcher_->AddNoise({8, 0, 8}, 10, "");
    EXPECT_EQ(butcher_->noisesHeard, 1);
    EXPECT_TRUE(
        runUntil([&] { return butcher_->state() == BS::FOLLOWING_LAST_HEARD_POSITION; }, 1.0));
}

TEST_F(ButcherTest, NoisesAreHeardOnlyOnceInsideAndNotWhileChasingAndTheNewestWins) {
    build(Dif::Normal, {10, 0, 10});
    wake();
    player_->entranceCompleted = false;
    butcher_->AddNoise({-8, 0, 8}, 10, "");
    EXPECT_EQ(butcher_->state(), BS::IDLE) << "before the player came into the house";
    player_->entranceCompleted = true;
    player_->muerto = true;
    butcher_->AddNoise({-8, 0, 8}, 10, "");
    EXPECT_EQ(butcher_->state(), BS::IDLE) << "while the player is dead";
    player_->muerto = false;
    EXPECT_EQ(butcher_->noisesHeard, 0);

    butcher_->AddNoise({-8, 0, 8}, 10, "");
    EXPECT_EQ(butcher_->state(), BS::HEAR_NOISE);
    ASSERT_TRUE(
        runUntil([&] { return butcher_->state() == BS::FOLLOWING_LAST_HEARD_POSITION; }, 1.0));
    run(0.5);
    butcher_->AddNoise({10, 0, -8}, 10, "");
    EXPECT_EQ(butcher_->state(), BS::HEAR_NOISE) << "a newer noise restarts the walk";
    EXPECT_NEAR(glm::distance(butcher_->destination(), glm::vec3(10, 0, -8)), 0.0f, 0.01f);
    ASSERT_TRUE(
        runUntil([&] { return butcher_->state() == BS::FOLLOWING_LAST_HEARD_POSITION; }, 1.0));

    butcher_->ChangeState(BS::FOLLOWING_TARGET);
    butcher_->AddNoise({-8, 0, -8}, 10, "");
    EXPECT_EQ(butcher_->state(), BS::FOLLOWING_TARGET) << "a chase ignores noises";
    EXPECT_EQ(butcher_->noisesHeard, 2);
}

TEST_F(ButcherTest, ChaseSpeedsAndClipsFollowTheDifficulty) {
    struct Case {
        Dif dificultad;
        float factor;
        const char* clip;
    };
    const Case cases[] = {
        {Dif::Facil, 1.0f, "walk_slow"},
        {Dif::Normal, 1.0f, "walk_fast"},
        {Dif::Dificil, 1.5f, "walk_fast"},
        {Dif::Extrema, 2.0f, "walk_fast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::EstadoJuego::NombreDificultad(c.dificultad));
        engine_.scenes().unloadAll();
        build(c.dificultad, {0, 0, 3});
        playerLooks(false);
        wake();
        butcher_->IA();
        ASSERT_EQ(butcher_->state(), BS::FOLLOWING_TARGET);
        EXPECT_FLOAT_EQ(butcher_->maxSpeed, butcher_->characterSpeed * c.factor);
        run(0.05);
        ASSERT_TRUE(butcher_->anim && butcher_->anim->controller());
        EXPECT_EQ(playing(), c.clip);
    }
}

TEST_F(ButcherTest, OnExtremaAScareBoostsHimAndANoiseFarFromThePlayerIsRunTo) {
    build(Dif::Extrema, {0, 0, 6});
    playerLooks(true);
    wake();
    butcher_->IA();
    ASSERT_EQ(butcher_->state(), BS::SEEN_TARGET);
    EXPECT_TRUE(butcher_->speedBoostEnabled);
    butcher_->UpdateSpeed();
    EXPECT_FLOAT_EQ(butcher_->maxSpeed, butcher_->characterSpeed * 3.0f);
    placePlayer({0, 0.9f, -40}); // out of sight: he looks for the player and does not strike
    run(3.1);
    EXPECT_FALSE(butcher_->speedBoostEnabled) << "the boost lasts 2 or 3 s";

    engine_.scenes().unloadAll();
    build(Dif::Extrema, {20, 0, 20});
    butcher_->characterSpeed = 0.7f;
    wake();
    butcher_->AddNoise({15, 0, 15}, 10, "");
    ASSERT_TRUE(
        runUntil([&] { return butcher_->state() == BS::FOLLOWING_LAST_HEARD_POSITION; }, 1.0));
    butcher_->UpdateSpeed();
    EXPECT_FLOAT_EQ(butcher_->maxSpeed, 5.0f) << "whatever his own speed";
}

TEST_F(ButcherTest, CarryingTheMusicBoxEveryWanderLeadsToTheGarage) {
    build(Dif::Normal, {0, 0, 6});
    engine::GameObject& garage = object("Garaje", {12, 0, -10});
    butcher_->musicBoxGaragePosition = &garage.transform();
    wake();
    butcher_->OnTakeMusicBox();
    ASSERT_TRUE(butcher_->musicBoxInHand->activeSelf());
    butcher_->StartRandomWay(Butcher::placeType::ROOM_NEAR_VORHASK);
    EXPECT_NEAR(glm::distance(butcher_->destination(), garage.transform().position()), 0, 0.01f);
    ASSERT_TRUE(runUntil([&] { return butcher_->state() == BS::RANDOM_WAY; }, 1.0));
    butcher_->OnPutMusicBoxInGarage();
    EXPECT_FALSE(butcher_->musicBoxInHand->activeSelf());
    EXPECT_TRUE(puzzles_->IsCompleted(game::PUZZLE_TYPE::ACCESO_GARAJE));
    EXPECT_EQ(message_->texto->text, "Garage open");
}

// The knock-out: a ragdoll of his bones for the sleep time of the last weapon that started it.
TEST_F(ButcherTest, AKnockOutLastsFromTheLastHitWithTheFirstWeaponsTime) {
    build(Dif::Normal, {0, 0, 6});
    wake();
    run(0.5);
    engine::Rigidbody* chest = nullptr;
    for (const game::RagDollItem& bone : butcher_->ragdollJoints)
        if (bone.rb->gameObject().name() == "Chest") chest = bone.rb.get();
    ASSERT_NE(chest, nullptr);
    const glm::vec3 chestBefore = chest->transform().position();
    // The shotgun's receiver for a hit on a bone is he.
    game::Disparable* receiver = game::Arma::receptor(chest->gameObject());
    ASSERT_EQ(receiver, static_cast<game::Disparable*>(butcher_));
    receiver->OnShoot(chest->transform());
    EXPECT_EQ(butcher_->state(), BS::DEAD);
    EXPECT_FLOAT_EQ(butcher_->sleepTime, 120.0f);
    EXPECT_EQ(message_->texto->text, "Up in 120 s");
    EXPECT_FALSE(butcher_->anim->enabled());
    EXPECT_FALSE(chest->isKinematic());
    run(1.5);
    EXPECT_GT(glm::distance(chest->transform().position(), chestBefore), 0.3f) << "he falls";
    EXPECT_LT(glm::distance(butcher_->ragdollJoints[0].rb->transform().position(),
                            chest->transform().position()),
              0.8f)
        << "the bones stay joined";

    message_->texto->text.clear();
    run(48.5);
    butcher_->OnShootTranquilizer(&chest->transform()); // 50 s in
    EXPECT_FLOAT_EQ(butcher_->sleepTime, 120.0f) << "a dart does not shorten it";
    EXPECT_EQ(message_->texto->text, "") << "no second message";
    run(119.0);
    EXPECT_EQ(butcher_->state(), BS::DEAD);
    ASSERT_TRUE(runUntil([&] { return butcher_->state() != BS::DEAD; }, 1.5));
    EXPECT_EQ(butcher_->state(), BS::IDLE);
    EXPECT_TRUE(chest->isKinematic());
    EXPECT_TRUE(butcher_->anim->enabled());
    EXPECT_LT(butcher_->transform().position().y, 0.2f) << "he stands on the floor";
}

TEST_F(ButcherTest, AShotDuringHisAttackIsIgnoredAndAResetGetsAKnockedOutButcherUp) {
    build(Dif::Normal, {0, 0, 1});
    playerLooks(false);
    wake();
    butcher_->IA();
    ASSERT_EQ(butcher_->state(), BS::ATTACK);
    engine::Transform& hips = butcher_->ragdollJoints[0].rb->transform();
    butcher_->OnShoot(&hips);
    EXPECT_EQ(butcher_->state(), BS::ATTACK) << "the player cannot be saved at the last moment";

    engine_.scenes().unloadAll();
    build(Dif::Normal, {0, 0, 6});
    wake();
    run(0.5);
    butcher_->OnShootTranquilizer(&butcher_->ragdollJoints[0].rb->transform());
    EXPECT_FLOAT_EQ(butcher_->sleepTime, 60.0f);
    run(2.0);
    butcher_->ResetVorhask();
    EXPECT_EQ(butcher_->state(), BS::IDLE);
    EXPECT_TRUE(butcher_->anim->enabled());
    EXPECT_TRUE(butcher_->ragdollJoints[0].rb->isKinematic());
    EXPECT_EQ(butcher_->ragdollJoints[0].rb->transform().localPosition(),
              butcher_->ragdollJoints[0].localpos);
    run(60.0);
    EXPECT_NE(butcher_->state(), BS::DEAD) << "the old knock-out timer is gone";
}

// A wall across the way that the graph does not know of: he walks into it and the watchdog
// sends him elsewhere within a few seconds, logging it.
TEST_F(ButcherTest, TheWatchdogMovesHimOnWhenHeMakesNoProgress) {
    build(Dif::Normal, {0, 0, 10});
    engine::GameObject& wall = box("Muro", {0, 1, 5}, {20, 2, 0.3f});
    wall.setLayer(engine::Layers::nameToLayer("ElementoConColision")); // not in the graph
    placePlayer({0, 0.9f, -20});
    wake();
    butcher_->AddNoise({0, 0, -5}, 10, "");
    ASSERT_TRUE(
        runUntil([&] { return butcher_->state() == BS::FOLLOWING_LAST_HEARD_POSITION; }, 1.0));
    EXPECT_TRUE(runUntil([&] { return butcher_->stuckRecoveries > 0; }, 6.0));
    EXPECT_TRUE(log_.contains("butcher: stuck in FOLLOWING_LAST_HEARD_POSITION"));
    EXPECT_LE(butcher_->longestStuck, butcher_->stuckSeconds + 0.3f);
    EXPECT_NE(butcher_->state(), BS::FOLLOWING_LAST_HEARD_POSITION);
    EXPECT_EQ(butcher_->unblocks, 0);

    // Called the same way again, he is stuck at the same place: this time he is put past the
    // wall, along the path he had.
    run(1.0);
    butcher_->AddNoise({0, 0, -5}, 10, "");
    ASSERT_TRUE(runUntil([&] { return butcher_->stuckRecoveries > 1; }, 8.0));
    EXPECT_EQ(butcher_->unblocks, 1);
    EXPECT_LT(butcher_->position().z, 5.0f) << "on the far side of the wall";
}

// The agent tells an arrival once per destination. A place's marker stands a metre over the
// floor, so a wander to it ends at the graph's point below; a second wander to the same place
// from there must still end, not leave him standing in a moving state (the soak found him so
// for 22 s at the upstairs corridor's marker).
TEST_F(ButcherTest, AWanderToThePlaceWhereTheLastOneEndedStillArrives) {
    build(Dif::Normal, {0, 0, 10});
    placePlayer({0, 0.9f, -20});
    wake();
    ASSERT_TRUE(runUntil([&] { return butcher_->state() == BS::IDLE; }, 1.0));
    const glm::vec3 marker = butcher_->position() + glm::vec3(0, 1, 0);
    auto arrivals = [&] {
        int n = 0;
        for (const auto& line : log_.lines())
            n += line.text.find("butcher: RANDOM_WAY -> IDLE") != std::string::npos ? 1 : 0;
        return n;
    };
    for (int errand = 1; errand <= 2; ++errand) {
        butcher_->TryToSetTargetPosition(marker, BS::RANDOM_WAY);
        EXPECT_TRUE(runUntil([&] { return arrivals() == errand; }, 2.0)) << "wander " << errand;
    }
    EXPECT_EQ(butcher_->stuckRecoveries, 0);
}

} // namespace

// A wall across the farm with a doorway and its door; the noise lies beyond it.
class ButcherDoor : public ButcherTest {
protected:
    using State = game::ContainerBehaviour::containerState;
    game::ContainerBehaviour& buildWithDoor(State start) {
        build(Dif::Normal, {0, 0, 7});
        box("MuroOeste", {-5.8f, 1.5f, 3}, {10, 3, 0.2f});
        box("MuroEste", {5.8f, 1.5f, 3}, {10, 3, 0.2f});
        engine::GameObject* door = engine::Prefabs::instantiate("props/Puerta");
        EXPECT_TRUE(door);
        door->transform().setPosition({-0.6f, 0, 3});
        graph_->scan();
        placePlayer({0, 0.9f, -20});
        playerLooks(false);
        run(0.1);
        auto* leaf = door->getComponentInChildren<game::ContainerBehaviour>();
        leaf->state = start;
        return *leaf;
    }
};

TEST_F(ButcherDoor, AClosedDoorIsOpenedAndAWanderClosesItBehindHim) {
    using State = game::ContainerBehaviour::containerState;
    game::ContainerBehaviour& door = buildWithDoor(State::CLOSED);
    wake();
    butcher_->AddNoise({0, 0, -3}, 10, "");
    ASSERT_TRUE(runUntil([&] { return butcher_->openingDoor; }, 8.0)) << "he meets the door";
    EXPECT_EQ(door.state, State::CLOSED) << "a pause before he opens it";
    ASSERT_TRUE(runUntil([&] { return door.state == State::OPENED; }, 3.0));
    ASSERT_TRUE(runUntil([&] { return butcher_->transform().position().z < 1.5f; }, 6.0))
        << "and walks through";
    EXPECT_EQ(door.state, State::OPENED) << "walking to a noise he leaves it open";

    // Back the other way, wandering: he shuts it 1.3 s after passing.
    butcher_->ChangeState(BS::IDLE);
    door.accion_comun_con_enemigo(false, false);
    ASSERT_TRUE(runUntil([&] { return door.state == State::CLOSED; }, 2.0));
    butcher_->currentRandomPosition = {0, 0, 8};
    butcher_->StartRandomWay(Butcher::placeType::NONE);
    ASSERT_TRUE(runUntil([&] { return butcher_->transform().position().z > 4.0f; }, 15.0));
    EXPECT_TRUE(runUntil([&] { return door.state == State::CLOSED; }, 3.0));
}

// The graph runs through where a leaf swings, so an open leaf, standing out from the wall, lies
// across every path that hugs the wall: from the corner between leaf and wall to the doorway,
// and from the doorway along the wall. He walks round the leaf's free end instead of pressing
// against it until the watchdog finds him stuck.
struct LeafCase {
    const char* name;
    glm::vec3 from, to;
};

void PrintTo(const LeafCase& c, std::ostream* os) {
    *os << c.name;
}

class ButcherOpenLeaf : public ButcherDoor, public ::testing::WithParamInterface<LeafCase> {};

TEST_P(ButcherOpenLeaf, AnOpenLeafAcrossHisWayIsWalkedRound) {
    using State = game::ContainerBehaviour::containerState;
    const LeafCase& c = GetParam();
    game::ContainerBehaviour& door = buildWithDoor(State::CLOSED);
    door.accion_comun_con_enemigo(false, false);
    ASSERT_TRUE(runUntil([&] { return door.state == State::OPENED; }, 2.0));
    const auto [low, high] = door.gameObject().getComponent<engine::Collider>()->bounds();
    ASSERT_LT(high.x - low.x, 0.2f) << "the open leaf runs north-south";
    ASSERT_LT(low.z, 2.0f) << "from the hinge at z 3";
    wake();
    run(0.3);
    butcher_->teleport(c.from);
    butcher_->TryToSetTargetPosition(c.to, BS::RANDOM_WAY);
    // A wander ends within half a metre of its place.
    const auto arrived = [&] {
        return butcher_->state() == BS::IDLE && glm::distance(butcher_->position(), c.to) < 0.6f;
    };
    EXPECT_TRUE(runUntil(arrived, 10.0))
        << "he stands at " << butcher_->position().x << ", " << butcher_->position().z;
    EXPECT_GE(butcher_->leafDetours, 1);
    EXPECT_EQ(butcher_->stuckRecoveries, 0);
    EXPECT_EQ(door.state, State::OPENED) << "he leaves the leaf as it was";
}

// The leaf, open, runs from the hinge (-0.6, 3) south to (-0.6, 1.8).
INSTANTIATE_TEST_SUITE_P(
    BothSides, ButcherOpenLeaf,
    ::testing::Values(LeafCase{"CornerBehindTheLeafToTheDoorway", {-1.3f, 0, 2.3f}, {0, 0, 6}},
                      LeafCase{"DoorwayAlongTheWall", {0.1f, 0, 2.3f}, {-3, 0, 2.3f}}),
    [](const ::testing::TestParamInfo<LeafCase>& info) { return std::string(info.param.name); });

TEST_F(ButcherDoor, ALockedDoorTurnsHimAway) {
    using State = game::ContainerBehaviour::containerState;
    game::ContainerBehaviour& door = buildWithDoor(State::CLOSED_WITH_KEY);
    wake();
    butcher_->AddNoise({0, 0, -3}, 10, "");
    EXPECT_TRUE(runUntil([&] { return log_.contains("is locked, he turns away"); }, 8.0));
    run(3.0);
    EXPECT_EQ(door.state, State::CLOSED_WITH_KEY);
    EXPECT_GT(butcher_->transform().position().z, 3.0f) << "he stays on his side";
    EXPECT_FALSE(butcher_->openingDoor);
}
