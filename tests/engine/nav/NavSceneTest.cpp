// The navigation graph in a scene: geometry gathered from components by layer, the active
// graph, the way test, navmesh cuts refreshed by game code, and the baked cache.
#include "NavFixtures.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavmeshCut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace engine;
using namespace navfixture;

// Stands in for a static box collider.
class BoxSource : public Behaviour, public NavGeometrySource {
    ENGINE_COMPONENT(BoxSource, Behaviour)
public:
    NavBox box;
    bool isDoorLeaf = false;
    void collectNavGeometry(NavInputGeometry& out, NavArea area) const override {
        if (isDoorLeaf)
            out.exclude(box);
        else
            out.addBox(box, area);
    }
};

GameObject& addBox(Scene& scene, const char* name, const NavBox& box, int layer,
                   bool doorLeaf = false) {
    GameObject& g = scene.createObject(name);
    g.setLayer(layer);
    BoxSource& s = g.addComponent<BoxSource>();
    s.box = box;
    s.isDoorLeaf = doorLeaf;
    return g;
}

constexpr int kGround = 3, kWalls = 0, kTriggers = 5;

// Two yards joined by a 2 m gap in a wall along z = 0.
TEST(NavGraphScene, ItGathersTheSceneByLayerWhenItWakes) {
    Engine engine(1);
    Scene& scene = engine.scenes().activeScene();
    NavGraph* graph = nullptr;
    GameObject* disabledWall = nullptr;
    {
        LifecycleBatch batch;
        addBox(scene, "Ground", span({-10, -0.2f, -10}, {10, 0, 10}), kGround);
        addBox(scene, "WallWest", span({-10, 0, -0.1f}, {-1, 3, 0.1f}), kWalls);
        addBox(scene, "WallEast", span({1, 0, -0.1f}, {10, 3, 0.1f}), kWalls);
        // A trigger volume filling the gap must not close it.
        addBox(scene, "Trigger", span({-1, 0, -0.5f}, {1, 3, 0.5f}), kTriggers);
        // A switched-off wall in the gap contributes nothing either.
        disabledWall = &addBox(scene, "Off", span({-1, 0, -0.1f}, {1, 3, 0.1f}), kWalls);
        disabledWall->getComponent<BoxSource>()->setEnabled(false);
        GameObject& g = scene.createObject("Navigation");
        graph = &g.addComponent<NavGraph>();
        graph->layers.walkable = 1 << kGround;
        graph->layers.ignored = 1 << kTriggers;
    }
    ASSERT_EQ(NavGraph::active(), graph);
    ASSERT_FALSE(graph->mesh().empty());
    EXPECT_TRUE(graph->isWay({0, 0, -5}, {0, 0, 5}));
    // A crate on the walls' layer is an obstacle: its top holds no polygon. The same crate on
    // the ground's layer is walked on.
    auto crateTop = [&](int layer) {
        GameObject& crate = addBox(scene, "Crate", span({3, 0, 3}, {6, 1, 6}), layer);
        graph->scan();
        const std::optional<glm::vec3> p = graph->nearestWalkablePoint({4.5f, 1.0f, 4.5f});
        destroy(&crate);
        engine.runFrame(1.0 / 60.0);
        return p ? p->y : -1.0f;
    };
    EXPECT_NEAR(crateTop(kWalls), 0.0f, 0.3f);
    EXPECT_NEAR(crateTop(kGround), 1.0f, 0.3f);

    // With the wall in the gap switched on, a new scan splits the yards.
    disabledWall->getComponent<BoxSource>()->setEnabled(true);
    ASSERT_TRUE(graph->scan());
    EXPECT_FALSE(graph->isWay({0, 0, -5}, {0, 0, 5}));
    // Marked as a door leaf instead, it is left out and the gap is open.
    disabledWall->getComponent<BoxSource>()->isDoorLeaf = true;
    ASSERT_TRUE(graph->scan());
    EXPECT_TRUE(graph->isWay({0, 0, -5}, {0, 0, 5}));

    destroy(&graph->gameObject());
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(NavGraph::active(), nullptr);
}

class CutScene : public ::testing::Test {
protected:
    void SetUp() override {
        LifecycleBatch batch;
        GameObject& g = engine_.scenes().activeScene().createObject("Navigation");
        graph_ = &g.addComponent<NavGraph>();
        graph_->scanOnAwake = false;
        GameObject& door = engine_.scenes().activeScene().createObject("UpstairsDoorCut");
        door.transform().setPosition(kUpstairsDoorCut.center);
        cut_ = &door.addComponent<NavmeshCut>();
        cut_->size = kUpstairsDoorCut.halfExtents * 2.0f;
    }
    void TearDown() override { engine_.scenes().unloadAll(); }

    Engine engine_{1};
    NavGraph* graph_ = nullptr;
    NavmeshCut* cut_ = nullptr;
};

TEST_F(CutScene, ACutClosesTheDoorwayAtOnceAndOpensItWhenDisabledAndRefreshed) {
    ASSERT_TRUE(graph_->build(houseLevel()));
    EXPECT_FALSE(graph_->isWay(kYard, kUpstairsWest));
    EXPECT_TRUE(graph_->isWay(kYard, kUpstairsEast));

    cut_->setEnabled(false);
    EXPECT_FALSE(graph_->isWay(kYard, kUpstairsWest)) << "nothing changes before the refresh";
    cut_->refresh();
    EXPECT_TRUE(graph_->isWay(kYard, kUpstairsWest));

    cut_->setEnabled(true);
    cut_->refresh();
    EXPECT_FALSE(graph_->isWay(kYard, kUpstairsWest));
    // A bunker door shrinks its cut to nothing and refreshes it.
    cut_->size = glm::vec3(0.0f);
    cut_->refresh();
    EXPECT_FALSE(cut_->appliedBox().has_value());
    EXPECT_TRUE(graph_->isWay(kYard, kUpstairsWest));
}

TEST_F(CutScene, ACutFollowsItsTransformAndLeavesWithItsObject) {
    ASSERT_TRUE(graph_->build(houseLevel()));
    // Moved to the front door (turned to lie along the wall) and refreshed: the house is shut.
    cut_->transform().setPosition({1.6f, 1.0f, 0.1f});
    cut_->transform().setEulerAngles({0, 90, 0});
    cut_->refresh();
    EXPECT_TRUE(graph_->isWay(kUpstairsEast, kUpstairsWest));
    EXPECT_FALSE(graph_->isWay(kYard, kSouthRoom));
    destroy(&cut_->gameObject());
    engine_.runFrame(1.0 / 60.0);
    EXPECT_TRUE(graph_->isWay(kYard, kSouthRoom));
}

TEST_F(CutScene, TheWayTestAndNearestWalkablePointWithoutAGraphOrOffIt) {
    // Before any build the graph answers "no way" and "no point".
    EXPECT_FALSE(graph_->isWay(kYard, kSouthRoom));
    EXPECT_FALSE(graph_->nearestWalkablePoint(kYard).has_value());
    ASSERT_TRUE(graph_->build(houseLevel()));
    EXPECT_FALSE(graph_->isWay(kYard, {100, 0, 100}));
    EXPECT_FALSE(graph_->nearestWalkablePoint({100, 0, 100}).has_value());
    // Standing in the cut doorway: the nearest node is there but not walkable.
    EXPECT_FALSE(graph_->nearestWalkablePoint({5.0f, 3.0f, 4.6f}).has_value());
    const std::string json = graph_->pathJson(kYard, kUpstairsEast);
    EXPECT_EQ(json.rfind(R"({"status":"complete")", 0), 0u) << json;
}

TEST_F(CutScene, TheCacheIsWrittenOnceReadBackAndRebuiltWhenDamaged) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vorhask_nav_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(folder);
    graph_->cacheFolder = folder.string();
    ASSERT_TRUE(graph_->build(houseLevel()));
    EXPECT_FALSE(graph_->loadedFromCache());
    ASSERT_TRUE(graph_->build(houseLevel()));
    EXPECT_TRUE(graph_->loadedFromCache());
    EXPECT_FALSE(graph_->isWay(kYard, kUpstairsWest)) << "cuts apply to a cached mesh too";

    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u);
    std::ofstream(files[0], std::ios::binary | std::ios::trunc) << "not a navmesh";
    {
        LogCapture log(true);
        ASSERT_TRUE(graph_->build(houseLevel()));
        EXPECT_FALSE(graph_->loadedFromCache());
        EXPECT_TRUE(log.contains("damaged"));
    }
    EXPECT_TRUE(graph_->isWay(kYard, kUpstairsEast));
    // Other settings make another cache entry.
    graph_->settings.agentRadius = 0.4f;
    ASSERT_TRUE(graph_->build(houseLevel()));
    EXPECT_FALSE(graph_->loadedFromCache());
    std::filesystem::remove_all(folder);
}

TEST_F(CutScene, TheRunCacheIsKeyedByTheLevelAndNeverTrustsADamagedFile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("vorhask_run_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(folder);
    NavGraph::setRunCacheFolder(folder.string());
    auto files = [&] {
        std::vector<std::filesystem::path> found;
        if (std::filesystem::exists(folder))
            for (const auto& e : std::filesystem::directory_iterator(folder))
                found.push_back(e.path());
        return found;
    };
    // Without asking for it a graph keeps no cache, even when the run has a folder.
    ASSERT_TRUE(graph_->build(houseLevel()));
    EXPECT_TRUE(files().empty());

    graph_->useRunCache = true;
    ASSERT_TRUE(graph_->build(houseLevel()));
    EXPECT_FALSE(graph_->loadedFromCache());
    ASSERT_TRUE(graph_->build(houseLevel()));
    EXPECT_TRUE(graph_->loadedFromCache());
    ASSERT_EQ(files().size(), 1u);

    // One byte changed in the middle of the file, inside a tile's polygons, where the mesh's
    // own checks of its header do not look.
    {
        std::fstream f(files()[0], std::ios::binary | std::ios::in | std::ios::out);
        f.seekg(0, std::ios::end);
        const std::streamoff middle = f.tellg() / 2;
        f.seekg(middle);
        const char byte = static_cast<char>(f.get());
        f.seekp(middle);
        f.put(static_cast<char>(byte ^ 0x5a));
    }
    {
        LogCapture log(true);
        ASSERT_TRUE(graph_->build(houseLevel()));
        EXPECT_FALSE(graph_->loadedFromCache());
        EXPECT_TRUE(log.contains("damaged"));
    }
    ASSERT_TRUE(graph_->build(houseLevel()));
    EXPECT_TRUE(graph_->loadedFromCache()) << "the damaged file was written again";
    EXPECT_TRUE(graph_->isWay(kYard, kUpstairsEast));

    // A changed level is built, never served the old mesh.
    NavInputGeometry changed = houseLevel();
    changed.addBox({{32, -0.25f, 32}, {2, 0.25f, 2}}, NavArea::Walkable);
    ASSERT_TRUE(graph_->build(changed));
    EXPECT_FALSE(graph_->loadedFromCache());
    EXPECT_EQ(files().size(), 2u);
    NavGraph::setRunCacheFolder({});
    std::filesystem::remove_all(folder);
}

} // namespace
