// The path-following agent on the house level: search timing and hooks, arrival, can-move,
// the movement hook, turning, re-planning and moving through a character controller.
#include "NavFixtures.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/nav/AIPath.h"
#include "engine/nav/NavGraph.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <vector>

namespace {

using namespace engine;
using namespace navfixture;

constexpr double kFrame = 1.0 / 60.0;

// Records its hooks; optionally applies no movement and keeps what it was given.
class Walker : public AIPath {
    ENGINE_COMPONENT(Walker, AIPath)
public:
    int pathsReady = 0;
    int arrivals = 0;
    bool hadPathInHook = false;
    std::int64_t pathFrame = -1;
    bool applyNothing = false;
    std::vector<glm::vec3> nextPositions;
    std::vector<glm::quat> nextRotations;

protected:
    void onPathComplete(const NavPath& p) override {
        ++pathsReady;
        hadPathInHook = hasPath() && path().corners == p.corners;
        pathFrame = Engine::get().time().frameCount();
    }
    void onTargetReached() override { ++arrivals; }
    void finalizeMovement(const glm::vec3& p, const glm::quat& r) override {
        nextPositions.push_back(p);
        nextRotations.push_back(r);
        if (!applyNothing) applyMovement(p, r);
    }
};

class AgentOnHouse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { level_ = new NavInputGeometry(houseLevel()); }
    static void TearDownTestSuite() {
        delete level_;
        level_ = nullptr;
    }
    void SetUp() override {
        LifecycleBatch batch;
        Scene& scene = engine_.scenes().activeScene();
        graph_ = &scene.createObject("Navigation").addComponent<NavGraph>();
        graph_->scanOnAwake = false;
        GameObject& body = scene.createObject("Walker");
        body.transform().setPosition(kYard);
        agent_ = &body.addComponent<Walker>();
        agent_->maxSpeed = 5.0f;
        agent_->repathRate = 0.5f;
    }
    void TearDown() override { engine_.scenes().unloadAll(); }
    void buildGraph() { ASSERT_TRUE(graph_->build(*level_)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_.runFrame(kFrame);
    }

    static inline NavInputGeometry* level_ = nullptr;
    Engine engine_{1};
    NavGraph* graph_ = nullptr;
    Walker* agent_ = nullptr;
};

TEST_F(AgentOnHouse, ItWalksUpstairsAndArrivesOnceWithinItsArrivalRadius) {
    buildGraph();
    agent_->endReachedDistance = 0.5f;
    agent_->setDestination(kUpstairsWest);
    frames(60 * 12);
    EXPECT_EQ(agent_->arrivals, 1);
    EXPECT_TRUE(agent_->reachedEndOfPath());
    EXPECT_TRUE(agent_->reachedDestination());
    EXPECT_LE(glm::distance(agent_->position(), kUpstairsWest), 0.5f + 0.15f);
    EXPECT_NEAR(agent_->position().y, 3.0f, 0.3f);
    // Periodic searches went on while it stood there (one every half second), without a
    // second arrival.
    EXPECT_GT(agent_->pathsReady, 5);
    EXPECT_LE(agent_->remainingDistance(), 0.5f);

    // A new destination is a new arrival.
    agent_->setDestination(kUpstairsEast);
    frames(60 * 6);
    EXPECT_EQ(agent_->arrivals, 2);
}

TEST_F(AgentOnHouse, ThePathIsReadyOnTheFrameAfterTheRequestWithThePathTaken) {
    buildGraph();
    agent_->canSearch = false; // searches only when asked
    agent_->setDestination(kSouthRoom);
    agent_->searchPath();
    EXPECT_TRUE(agent_->pathPending());
    const std::int64_t requested = engine_.time().frameCount();
    frames(1);
    EXPECT_EQ(agent_->pathsReady, 1);
    EXPECT_GT(agent_->pathFrame, requested);
    EXPECT_TRUE(agent_->hadPathInHook);
    EXPECT_FALSE(agent_->pathPending());

    // Automatic searching: the destination was set between frames; the agent asks during the
    // next frame and hears back on the one after.
    agent_->canSearch = true;
    agent_->setDestination(kUpstairsEast);
    frames(1);
    EXPECT_EQ(agent_->pathsReady, 1);
    EXPECT_TRUE(agent_->pathPending());
    frames(1);
    EXPECT_EQ(agent_->pathsReady, 2);
    EXPECT_LT(glm::distance(agent_->path().corners.back(), kUpstairsEast), 0.3f);
}

TEST_F(AgentOnHouse, NoPathNeverCallsPathReadyAndLeavesItStanding) {
    struct Case {
        const char* name;
        bool withMesh;
        glm::vec3 destination;
    };
    const Case cases[] = {
        {"destination off the mesh", true, {100, 0, 100}},
        {"no navmesh built", false, kSouthRoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withMesh)
            buildGraph();
        else
            graph_->mesh().clear();
        agent_->teleport(kYard);
        agent_->setDestination(c.destination);
        frames(90);
        EXPECT_EQ(agent_->pathsReady, 0);
        EXPECT_FALSE(agent_->hasPath());
        EXPECT_EQ(agent_->arrivals, 0);
        EXPECT_LT(glm::distance(agent_->position(), kYard), 1e-4f);
    }
    // A request cancelled before it came back never arrives either.
    buildGraph();
    agent_->canSearch = false;
    agent_->setDestination(kSouthRoom);
    agent_->searchPath();
    agent_->cancelCurrentPathRequest();
    frames(5);
    EXPECT_EQ(agent_->pathsReady, 0);
}

// Via points bend its way round something the graph does not know of: it passes each in
// order, then goes on to the destination; a via point that cannot be walked to is dropped.
TEST_F(AgentOnHouse, ItPassesItsViaPointsInOrderAndDropsOnesItCannotReach) {
    buildGraph();
    const glm::vec3 destination{-10, 0, -2};
    const std::vector<glm::vec3> via{{-6, 0, -8}, {-6, 0, -4}};
    agent_->setDestination(destination);
    agent_->walkVia(via);
    std::vector<int> passed; // the via points, in the order it came within 0.3 m of them
    for (int i = 0; i < 60 * 8 && agent_->arrivals == 0; ++i) {
        frames(1);
        for (int v = 0; v < 2; ++v) {
            const glm::vec3 p = agent_->position();
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(via[v].x, via[v].z)) < 0.3f &&
                std::find(passed.begin(), passed.end(), v) == passed.end())
                passed.push_back(v);
        }
    }
    EXPECT_EQ(passed, (std::vector<int>{0, 1}));
    EXPECT_EQ(agent_->arrivals, 1);
    EXPECT_TRUE(agent_->via().empty());

    agent_->setDestination(kYard);
    agent_->walkVia({{100, 0, 100}});
    frames(60 * 6);
    EXPECT_TRUE(agent_->via().empty());
    EXPECT_EQ(agent_->arrivals, 2) << "on the plain way";
}

TEST_F(AgentOnHouse, WithCanMoveOffItStaysPutButStillPlans) {
    buildGraph();
    agent_->canMove = false;
    agent_->setDestination(kSouthRoom);
    frames(120);
    EXPECT_GE(agent_->pathsReady, 1);
    EXPECT_TRUE(agent_->hasPath());
    EXPECT_EQ(agent_->transform().position(), kYard);
    EXPECT_TRUE(agent_->nextPositions.empty()) << "no movement is finalised";
    EXPECT_GT(agent_->remainingDistance(), 10.0f);
    EXPECT_EQ(agent_->arrivals, 0);
    // Switched back on, it walks there.
    agent_->canMove = true;
    frames(60 * 6);
    EXPECT_EQ(agent_->arrivals, 1);
}

TEST_F(AgentOnHouse, AStoppedAgentHaltsOnItsPathAndWalksOnWhenResumed) {
    buildGraph();
    agent_->setDestination(kSouthRoom);
    frames(30);
    agent_->stop();
    const glm::vec3 halted = agent_->position();
    const float remaining = agent_->remainingDistance();
    EXPECT_GT(glm::distance(halted, kYard), 1.0f) << "it had set off";
    frames(120);
    EXPECT_LT(glm::distance(agent_->position(), halted), 1e-4f);
    EXPECT_TRUE(agent_->hasPath());
    EXPECT_NEAR(agent_->remainingDistance(), remaining, 0.05f);
    EXPECT_EQ(agent_->arrivals, 0);
    agent_->resume();
    frames(60 * 6);
    EXPECT_EQ(agent_->arrivals, 1);
}

TEST_F(AgentOnHouse, TheMovementHookGetsBoundedStepsAndMayApplyNothing) {
    buildGraph();
    agent_->applyNothing = true;
    agent_->rotationSpeed = 90.0f;
    agent_->transform().setEulerAngles({0, 180, 0}); // facing away from the house
    agent_->setDestination(kSouthRoom);
    frames(30);
    ASSERT_FALSE(agent_->nextPositions.empty());
    EXPECT_EQ(agent_->transform().position(), kYard) << "the override applied nothing";
    const float step = agent_->maxSpeed * static_cast<float>(kFrame);
    const float turn = agent_->rotationSpeed * static_cast<float>(kFrame);
    for (std::size_t i = 0; i < agent_->nextPositions.size(); ++i) {
        EXPECT_LE(glm::distance(agent_->nextPositions[i], kYard), step + 1e-4f);
        // Each step turns from the current facing by at most the rotation speed.
        const float yaw = quatToEuler(agent_->nextRotations[i]).y;
        EXPECT_LE(std::abs(deltaAngle(180.0f, yaw)), turn + 1e-3f);
    }
    // The steps lead towards the steering target.
    const glm::vec3 target = agent_->steeringTarget();
    EXPECT_LT(glm::distance(agent_->nextPositions.back(), target), glm::distance(kYard, target));
    // Moved by other code (a ragdoll, a reset), the agent steps on from there.
    const glm::vec3 shoved = kYard + glm::vec3(2, 0, 0);
    agent_->transform().setPosition(shoved);
    frames(1);
    EXPECT_LE(glm::distance(agent_->nextPositions.back(), shoved), step + 1e-4f);
    EXPECT_EQ(agent_->simulatedPosition(), shoved);
}

TEST_F(AgentOnHouse, ItTurnsToFaceWhereItWalksAndReplansWhenTheDestinationMoves) {
    buildGraph();
    agent_->setDestination({-10, 0, 5}); // straight ahead along +z
    frames(60);
    EXPECT_NEAR(deltaAngle(quatToEuler(agent_->transform().rotation()).y, 0.0f), 0.0f, 1.0f);
    const int before = agent_->pathsReady;
    agent_->repathRate = 0.0f; // only a moved destination makes it search
    agent_->setDestination({-15, 0, -10});
    frames(2);
    EXPECT_EQ(agent_->pathsReady, before + 1);
    EXPECT_LT(glm::distance(agent_->path().corners.back(), glm::vec3(-15, 0, -10)), 0.3f);
    frames(60);
    EXPECT_EQ(agent_->pathsReady, before + 1);
    EXPECT_NEAR(std::abs(deltaAngle(quatToEuler(agent_->transform().rotation()).y, 0.0f)), 180.0f,
                60.0f);
}

// Stands in for the character controller: a body that falls onto a floor at y = 0.
class FakeController : public Component, public NavAgentMotor {
    ENGINE_COMPONENT(FakeController, Component)
public:
    std::vector<glm::vec3> moves;
    void moveBody(const glm::vec3& d) override {
        moves.push_back(d);
        glm::vec3 p = transform().position() + d;
        grounded_ = p.y <= 0.0f;
        p.y = std::max(p.y, 0.0f);
        transform().setPosition(p);
    }
    bool bodyGrounded() const override { return grounded_; }
    glm::vec3 bodyFeet() const override { return transform().position(); }

private:
    bool grounded_ = false;
};

TEST_F(AgentOnHouse, WithACharacterControllerItMovesThroughItAndFallsUnderGravity) {
    buildGraph();
    FakeController& controller = agent_->gameObject().addComponent<FakeController>();
    agent_->teleport(kYard + glm::vec3(0, 1.0f, 0)); // dropped from a metre up
    controller.moves.clear();
    agent_->setDestination({-10, 0, 0});
    frames(60 * 4);
    ASSERT_FALSE(controller.moves.empty());
    // It fell first, with speed growing under gravity, and then walked on the floor.
    EXPECT_LT(controller.moves[0].y, 0.0f);
    EXPECT_LT(controller.moves[5].y, controller.moves[1].y);
    EXPECT_NEAR(agent_->position().y, 0.0f, 1e-4f);
    EXPECT_LT(glm::distance(agent_->position(), glm::vec3(-10, 0, 0)), 0.3f);
    EXPECT_EQ(agent_->arrivals, 1);
}

} // namespace
