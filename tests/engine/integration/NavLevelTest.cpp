// A level built from colliders in a scene file (a yard, stairs up to a loft, a wall with a door
// leaf in its doorway): the navmesh it gives, a cut across the doorway, and an agent walking up
// the stairs through its character controller.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/AIPath.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavmeshCut.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;

const glm::vec3 kYard{-5, 0, 4};          // the ground floor, on the stairs' side of the wall
const glm::vec3 kLoft{6, 3, 4};           // the loft's top, reached by the stairs
const glm::vec3 kBeyondWall{0, 0, -7};    // behind the wall, through the doorway
const glm::vec3 kStairsFoot{-3.6f, 0, 1}; // in front of the first step

std::filesystem::path sourceDir() {
    const char* dir = std::getenv("VORHASK_SOURCE_DIR");
    return dir ? dir : ".";
}

// Counts its arrivals.
class Walker : public AIPath {
    ENGINE_COMPONENT(Walker, AIPath)
public:
    int arrivals = 0;

protected:
    void onTargetReached() override { ++arrivals; }
};

class NavLevel : public ::testing::Test {
protected:
    NavLevel() {
        // The level names the game's layers.
        EXPECT_TRUE(ProjectSettings::load(sourceDir() / "assets/project.json"));
        registerPhysicsComponents(engine_.components());
        registerNavComponents(engine_.components());
        EXPECT_TRUE(SceneFile::registerSceneList(sourceDir() / "assets/scenes/scenes.json",
                                                 engine_.scenes()));
    }
    ~NavLevel() override { Layers::resetToDefaults(); }

    // Loads the level; its graph builds as it wakes.
    NavGraph& load() {
        EXPECT_TRUE(engine_.scenes().loadScene("PruebaNavegacion"));
        EXPECT_TRUE(engine_.scenes().applyPendingLoad());
        NavGraph* graph = NavGraph::active();
        EXPECT_NE(graph, nullptr);
        return *graph;
    }
    GameObject& object(const char* path) {
        GameObject* g = engine_.scenes().find(path);
        EXPECT_NE(g, nullptr) << path;
        return *g;
    }

    Walker& walker(const glm::vec3& at);

    Engine engine_{11};
    PhysicsWorld world_;
    LogCapture log_{true};
};

TEST_F(NavLevel, PathsClimbTheStairsAndPassTheDoorLeaf) {
    NavGraph& graph = load();
    ASSERT_FALSE(graph.mesh().empty());
    EXPECT_EQ(object("/Pared/Oeste").layer(), Layers::nameToLayer("Estatico"));

    const NavPath up = graph.findPath(kYard, kLoft);
    ASSERT_EQ(up.status, NavPathStatus::Complete);
    EXPECT_NEAR(up.corners.back().y, kLoft.y, 0.3f);
    // The way up is the stairs: the path passes over them rather than along the loft's walls.
    bool onStairs = false;
    for (const glm::vec3& c : up.corners)
        onStairs |= c.x > -3.0f && c.x < 2.1f && c.z > -0.1f && c.z < 2.1f && c.y > 0.1f;
    EXPECT_TRUE(onStairs);

    const NavPath through = graph.findPath(kYard, kBeyondWall);
    ASSERT_EQ(through.status, NavPathStatus::Complete);
    EXPECT_NEAR(glm::distance(through.corners.back(), kBeyondWall), 0.0f, 0.3f);
    bool inDoorway = false;
    for (std::size_t i = 1; i < through.corners.size(); ++i) {
        // Where the path crosses the wall's line (z = -3), it is inside the doorway.
        const glm::vec3 a = through.corners[i - 1], b = through.corners[i];
        if ((a.z + 3.0f) * (b.z + 3.0f) > 0.0f) continue;
        const float x = a.x + (b.x - a.x) * (-3.0f - a.z) / (b.z - a.z);
        inDoorway = std::abs(x) < 0.6f;
    }
    EXPECT_TRUE(inDoorway);
}

TEST_F(NavLevel, TheSameLeafWithoutItsBodyClosesTheDoorway) {
    NavGraph& graph = load();
    ASSERT_TRUE(graph.isWay(kYard, kBeyondWall));
    // Left in place as a static board, the leaf is a wall like the others.
    destroy(object("/Hoja").getComponent<Rigidbody>());
    engine_.runFrame(0.02);
    ASSERT_TRUE(graph.scan());
    EXPECT_FALSE(graph.isWay(kYard, kBeyondWall));
    EXPECT_TRUE(graph.isWay(kYard, kLoft));
}

TEST_F(NavLevel, ACutAcrossTheDoorwayBlocksItOnceRefreshed) {
    NavGraph& graph = load();
    GameObject& bar = engine_.scenes().activeScene().createObject("Tranca");
    bar.transform().setPosition({0, 1, -3});
    // Raised out of the way at first; the bar drops across the doorway later.
    NavmeshCut& cut = bar.addComponent<NavmeshCut>();
    cut.size = {0, 0, 0};
    cut.refresh();
    cut.size = {1.6f, 2, 0.6f};
    EXPECT_TRUE(graph.isWay(kYard, kBeyondWall)) << "nothing changes before the refresh";
    cut.refresh();
    EXPECT_FALSE(graph.isWay(kYard, kBeyondWall));
    EXPECT_NE(graph.findPath(kYard, kBeyondWall).status, NavPathStatus::Complete);
    EXPECT_TRUE(graph.isWay(kYard, kLoft)) << "the rest of the level stays open";
    cut.setEnabled(false);
    cut.refresh();
    EXPECT_TRUE(graph.isWay(kYard, kBeyondWall));
}

// A person-sized agent with a controller, dropped just above `at` and left to land.
Walker& NavLevel::walker(const glm::vec3& at) {
    GameObject& body = engine_.scenes().activeScene().createObject("Caminante");
    body.setLayer(Layers::nameToLayer("Player"));
    body.transform().setPosition(at + glm::vec3(0, 0.3f, 0));
    auto& cc = body.addComponent<CharacterController>();
    cc.setRadius(0.3f);
    cc.setHeight(1.8f);
    cc.setCenter({0, 0.9f, 0});
    auto& agent = body.addComponent<Walker>();
    agent.maxSpeed = 2.0f;
    agent.repathRate = 0.0f;
    agent.endReachedDistance = 0.3f;
    engine_.runFor(0.5, 0.02);
    EXPECT_TRUE(cc.isGrounded());
    return agent;
}

TEST_F(NavLevel, AnAgentWithAControllerWalksUpTheStairsAndArrivesOnce) {
    load();
    Walker& agent = walker(kStairsFoot);
    auto& cc = *agent.getComponent<CharacterController>();
    EXPECT_NEAR(agent.position().y, 0.0f, 0.05f);

    agent.setDestination(kLoft);
    for (int frame = 0; frame < 50 * 12 && agent.arrivals == 0; ++frame) {
        engine_.runFrame(0.02);
        // The controller carries the agent over the steps: it never falls through them.
        ASSERT_GT(agent.position().y, -0.1f) << "frame " << frame;
    }
    EXPECT_EQ(agent.arrivals, 1);
    EXPECT_TRUE(agent.reachedDestination());
    EXPECT_NEAR(agent.position().y, kLoft.y, 0.1f);
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_EQ(&cc.ground()->gameObject(), &object("/Altillo"));
    // Standing there, it arrives no more.
    engine_.runFor(1.0, 0.02);
    EXPECT_EQ(agent.arrivals, 1);
    EXPECT_NEAR(glm::distance(agent.position(), kLoft), 0.0f, 0.35f);
}

TEST_F(NavLevel, AnAgentPutElsewhereByOtherCodeWalksOnFromThere) {
    load();
    Walker& agent = walker(kYard);
    // Put a metre aside (a reset, a scripted scene): the ground it stood on does not pull it
    // back, and it walks to its destination from there.
    agent.transform().setPosition(kYard + glm::vec3(1, 0.05f, 0));
    engine_.runFrame(0.02);
    EXPECT_NEAR(agent.position().x, kYard.x + 1, 0.01f);
    agent.setDestination(kYard + glm::vec3(1, 0, 2));
    engine_.runFor(2.0, 0.02);
    EXPECT_EQ(agent.arrivals, 1);
    EXPECT_NEAR(glm::distance(agent.position(), kYard + glm::vec3(1, 0, 2)), 0.0f, 0.35f);
}

TEST_F(NavLevel, ATeleportedAgentLandsBeyondTheWall) {
    load();
    Walker& agent = walker(kYard);
    // Through the wall and the closed leaf at once, with no path left over.
    agent.setDestination(kLoft);
    engine_.runFor(0.1, 0.02);
    ASSERT_TRUE(agent.hasPath());
    agent.teleport(kBeyondWall);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_NEAR(glm::distance(agent.position(), kBeyondWall), 0.0f, 0.01f);
    engine_.runFor(0.5, 0.02);
    EXPECT_NEAR(agent.position().z, kBeyondWall.z, 0.05f) << "it stays where it was put";
    EXPECT_NEAR(agent.position().y, 0.0f, 0.05f);
}

} // namespace
