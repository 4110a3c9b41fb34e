// The navmesh on the house level: paths between floors and rooms, cuts across doorways, door
// leaves left out, nearest points, bad input and the baked-data round trip.
#include "NavFixtures.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;
using namespace navfixture;

// Building the house mesh once serves all tests of this suite. The blockers are the only state
// they change on it, and TearDown clears them, so the tests can run in any order. A test that
// rebuilds or loads a mesh needs one of its own, as the NavMeshBuild tests have.
class HouseNavMesh : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        mesh_ = new NavMesh();
        ASSERT_TRUE(mesh_->build(houseLevel(), NavBuildSettings{}));
    }
    static void TearDownTestSuite() {
        delete mesh_;
        mesh_ = nullptr;
    }
    // This also runs after a failed ASSERT has left a test early, so a cut never reaches the next
    // test.
    void TearDown() override { mesh_->setBlockers({}); }

    NavNode node(const glm::vec3& p) const { return mesh_->nearestNode(p); }
    // Both nodes are looked up afresh on each call, so the answer reflects the blockers set at
    // that moment.
    bool possible(const glm::vec3& a, const glm::vec3& b) const {
        return mesh_->isPathPossible(node(a), node(b));
    }

    static inline NavMesh* mesh_ = nullptr;
};

TEST_F(HouseNavMesh, APathRunsFromTheYardThroughTheFrontDoorAndUpTheStairs) {
    const NavPath path = mesh_->findPath(kYard, kUpstairsWest);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_LT(glm::distance(path.corners.back(), kUpstairsWest), 0.3f);
    EXPECT_LT(glm::distance(path.corners.front(), kYard), 0.3f);
    // It enters by the front door (x 1..2.2 at z 0..0.2): the corner before the first one
    // inside the house is outside, and the segment between them crosses z = 0 in the door.
    auto inside = [](const glm::vec3& c) { return c.x > 0 && c.x < 10 && c.z > 0.1f && c.z < 10; };
    // The test for inside starts at z = 0.1, the middle of the 0.2 m thick south wall.
    const auto first = std::find_if(path.corners.begin(), path.corners.end(), inside);
    ASSERT_NE(first, path.corners.end());
    // A path starting inside would have no corner before the first one, and stepping back from
    // begin() below would be invalid.
    ASSERT_NE(first, path.corners.begin());
    const glm::vec3 a = *(first - 1), b = *first;
    // t is the fraction of the segment at which z reaches 0. With corners at z = -1 and z = 3 it
    // is 0.25, so doorX lies a quarter of the way from a.x to b.x.
    const float t = (0.0f - a.z) / (b.z - a.z);
    const float doorX = a.x + t * (b.x - a.x);
    EXPECT_GT(doorX, 1.0f);
    EXPECT_LT(doorX, 2.2f);
    // It climbs the stairs: one leg runs within x 7..9 and rises by more than 2 m.
    bool climbs = false;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const glm::vec3 &p = path.corners[i - 1], &q = path.corners[i];
        // The bounds give the stairs' x range 0.1 m of slack on either side. The whole climb is 12
        // steps of 0.25 m, or 3 m, so a single leg must cover more than two thirds of it.
        climbs |= p.x > 6.9f && p.x < 9.1f && q.x > 6.9f && q.x < 9.1f && q.y - p.y > 2.0f;
    }
    EXPECT_TRUE(climbs);
    // The straight line is about 21.8 m long, so the path must exceed about 26.8 m; one cutting
    // through walls or floors would fall short of that.
    EXPECT_GT(path.length(), glm::distance(kYard, kUpstairsWest) + 5.0f);
}

TEST_F(HouseNavMesh, EveryPartOfTheHouseIsReachableFromTheYard) {
    for (const glm::vec3& p : {kSouthRoom, kNorthRoom, kUpstairsEast, kUpstairsWest}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        EXPECT_TRUE(mesh_->isWalkable(node(p)));
        EXPECT_TRUE(possible(kYard, p));
        EXPECT_EQ(mesh_->findPath(kYard, p).status, NavPathStatus::Complete);
    }
}

TEST_F(HouseNavMesh, ACutAcrossTheUpstairsDoorwayCutsOffTheWestRoomUntilRemoved) {
    // The span views the single constant box as a list of one, without an array.
    mesh_->setBlockers(std::span(&kUpstairsDoorCut, 1));
    EXPECT_GT(mesh_->blockedPolygonCount(), 0);
    EXPECT_FALSE(possible(kYard, kUpstairsWest));
    EXPECT_FALSE(possible(kUpstairsEast, kUpstairsWest));
    // Only the doorway is blocked: both rooms stay walkable, the rest of the house reachable.
    EXPECT_TRUE(mesh_->isWalkable(node(kUpstairsWest)));
    EXPECT_TRUE(mesh_->isWalkable(node(kUpstairsEast)));
    EXPECT_TRUE(possible(kYard, kUpstairsEast));
    EXPECT_TRUE(possible(kYard, kNorthRoom));
    // A search towards the cut-off room stops short, somewhere the yard can reach.
    const NavPath partial = mesh_->findPath(kYard, kUpstairsWest);
    ASSERT_EQ(partial.status, NavPathStatus::Partial);
    // The end must be well short of the goal and, by the next check, still in the yard's region,
    // so a partial path never ends on the far side of the cut.
    EXPECT_GT(glm::distance(partial.corners.back(), kUpstairsWest), 1.0f);
    EXPECT_TRUE(possible(kYard, partial.corners.back()));

    // Each call replaces the whole set of blockers, so an empty list reopens everything without a
    // rebuild.
    mesh_->setBlockers({});
    EXPECT_EQ(mesh_->blockedPolygonCount(), 0);
    EXPECT_TRUE(possible(kYard, kUpstairsWest));
    EXPECT_EQ(mesh_->findPath(kYard, kUpstairsWest).status, NavPathStatus::Complete);
}

TEST_F(HouseNavMesh, EmptyCutsAndCutsOnAnotherFloorBlockNothing) {
    NavBox shrunk = kUpstairsDoorCut;
    // The box keeps its centre in the middle of the doorway, so only its lack of size can keep it
    // from blocking.
    shrunk.halfExtents = {0, 0, 0};
    const NavBox boxes[] = {shrunk};
    mesh_->setBlockers(boxes);
    EXPECT_EQ(mesh_->blockedPolygonCount(), 0);
    EXPECT_TRUE(possible(kYard, kUpstairsWest));
    NavBox high = kUpstairsDoorCut; // well above the upper floor's agents
    // The cut spans y from 3 to 5; raised by 4 it spans 7 to 9, which starts 4 m above the upper
    // floor.
    high.center.y += 4.0f;
    mesh_->setBlockers(std::span(&high, 1));
    EXPECT_EQ(mesh_->blockedPolygonCount(), 0);
}

TEST_F(HouseNavMesh, TheNearestPointToAPositionInsideAWallIsOnTheFloorBesideIt) {
    struct Case {
        glm::vec3 inWall;
        float floorY;
    };
    const Case cases[] = {
        {{0.1f, 1.0f, 3.0f}, 0.0f}, // west outer wall, ground floor
        {{5.0f, 4.0f, 7.0f}, 3.0f}, // upstairs dividing wall
        {{5.0f, 1.0f, 6.0f}, 0.0f}, // ground floor dividing wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inWall.x << "," << c.inWall.y << "," << c.inWall.z);
        const std::optional<glm::vec3> p = mesh_->nearestPoint(c.inWall);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->y, c.floorY, 0.3f);
        // The distance is measured in plan only, because the queries lie 1 m above their floors
        // and would otherwise add that height.
        EXPECT_LT(glm::distance(glm::vec2(p->x, p->z), glm::vec2(c.inWall.x, c.inWall.z)), 0.8f);
        EXPECT_TRUE(mesh_->isWalkable(node(*p)));
    }
    // Out of reach of the search box: no node and no point.
    EXPECT_FALSE(node({100, 0, 100}).valid());
    EXPECT_FALSE(mesh_->nearestPoint({100, 0, 100}).has_value());
    EXPECT_FALSE(mesh_->isPathPossible(node({100, 0, 100}), node(kYard)));
}

// The two lookups differ on purpose: nearestNode ignores blockers and returns the polygon under
// the cut, while nearestPoint skips to walkable ground. Callers of nearestNode must therefore
// check isWalkable themselves. A blocked node has region 0.
TEST_F(HouseNavMesh, ANodeUnderACutIsFoundButNotWalkableAndItsPointIsNotOffered) {
    mesh_->setBlockers(std::span(&kUpstairsDoorCut, 1));
    // The middle of the cut in plan, x 4.9 to 5.1 and z 4 to 5.2, at floor height.
    const glm::vec3 inDoorway{5.0f, 3.0f, 4.6f};
    const NavNode n = node(inDoorway);
    ASSERT_TRUE(n.valid());
    EXPECT_FALSE(mesh_->isWalkable(n));
    EXPECT_EQ(mesh_->regionOf(n), 0);
    const std::optional<glm::vec3> p = mesh_->nearestPoint(inDoorway);
    ASSERT_TRUE(p.has_value());
    EXPECT_GT(glm::distance(*p, inDoorway), 0.1f);
    EXPECT_TRUE(mesh_->isWalkable(node(*p)));
}

TEST_F(HouseNavMesh, RandomPointsLieInTheAskedRegion) {
    // The cut is what gives the west room a region of its own. Without it the room shares the
    // yard's region, and random points could land anywhere in the level.
    mesh_->setBlockers(std::span(&kUpstairsDoorCut, 1));
    const int west = mesh_->regionOf(node(kUpstairsWest));
    ASSERT_NE(west, 0);
    ASSERT_NE(west, mesh_->regionOf(node(kYard)));
    // A fixed seed draws the same points on every run, so a failure can be repeated.
    Random random(7);
    for (int i = 0; i < 20; ++i) {
        const std::optional<glm::vec3> p = mesh_->randomPoint(random, west);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(mesh_->regionOf(node(*p)), west);
        EXPECT_LT(p->x, 5.0f);
        EXPECT_NEAR(p->y, 3.0f, 0.3f);
    }
    // A region number that no polygon has gives no point, rather than one from elsewhere.
    EXPECT_FALSE(mesh_->randomPoint(random, 9999).has_value());
}

TEST_F(HouseNavMesh, DebugLinesOutlineTheMeshAndShowBlockedPolygons) {
    auto countKind = [](const std::vector<NavDebugLine>& lines, NavDebugLine::Kind k) {
        return std::count_if(lines.begin(), lines.end(),
                             [k](const NavDebugLine& l) { return l.kind == k; });
    };
    const std::vector<NavDebugLine> open = mesh_->debugLines();
    EXPECT_GT(countKind(open, NavDebugLine::Kind::Boundary), 0);
    EXPECT_GT(countKind(open, NavDebugLine::Kind::Inner), 0);
    EXPECT_EQ(countKind(open, NavDebugLine::Kind::Blocked), 0);
    mesh_->setBlockers(std::span(&kUpstairsDoorCut, 1));
    const std::vector<NavDebugLine> cut = mesh_->debugLines();
    EXPECT_GT(countKind(cut, NavDebugLine::Kind::Blocked), 0);
    // Blocking changes the kind of some lines but adds and removes none, so a blocked edge is not
    // also drawn as an inner or boundary one.
    EXPECT_EQ(cut.size(), open.size()); // every edge once, whatever its kind
}

TEST(NavMeshBuild, AClosedDoorLeafBlocksTheDoorwayUnlessItIsExcluded) {
    NavInputGeometry withLeaf = houseLevel();
    withLeaf.addBox(kFrontDoorLeaf, NavArea::Obstacle);
    NavMesh closed;
    ASSERT_TRUE(closed.build(withLeaf, NavBuildSettings{}));
    EXPECT_FALSE(closed.isPathPossible(closed.nearestNode(kYard), closed.nearestNode(kSouthRoom)));

    // The leaf spans z 0.06 to 0.14 and the grown box 0.01 to 0.19, which covers the leaf with
    // room for rounding yet stays within the wall's 0.2 m thickness.
    NavBox around = kFrontDoorLeaf; // a little larger than the leaf
    around.halfExtents += glm::vec3(0.05f);
    // The exclusion also applies to geometry added before it, here the leaf. It changes the input
    // only, so a mesh must be built again to show the open doorway.
    withLeaf.exclude(around);
    NavMesh open;
    ASSERT_TRUE(open.build(withLeaf, NavBuildSettings{}));
    EXPECT_TRUE(open.isPathPossible(open.nearestNode(kYard), open.nearestNode(kSouthRoom)));
}

TEST(NavMeshBuild, BadInputIsRefusedWithAMessageAndLeavesAnEmptyMesh) {
    NavInputGeometry badIndex = houseLevel();
    // Only the very last index is bad, so the check has to cover the whole list to find it.
    badIndex.indices.back() = 999999;
    NavInputGeometry onlyWalls;
    onlyWalls.addBox(span({0, 0, 0}, {4, 2, 0.2f}), NavArea::Obstacle);
    NavBuildSettings zeroCell;
    zeroCell.cellSize = 0.0f;
    NavBuildSettings steep;
    steep.agentMaxSlope = 95.0f;
    // Floors so large that their tile count (or even their cell count) overflows an int.
    NavInputGeometry hugeFloor;
    hugeFloor.addBox(span({-4e5f, -1, -4e5f}, {4e5f, 0, 4e5f}), NavArea::Walkable);
    NavInputGeometry vastFloor;
    vastFloor.addBox(span({-1e30f, -1, -1e30f}, {1e30f, 0, 1e30f}), NavArea::Walkable);
    struct Case {
        const char* name;
        NavInputGeometry geometry;
        NavBuildSettings settings;
        const char* message;
    };
    const Case cases[] = {
        {"index out of range", badIndex, {}, "uses vertex 999999"},
        {"nothing", NavInputGeometry{}, {}, "no input triangles"},
        {"nothing walkable", onlyWalls, {}, "no walkable surface"},
        {"zero cell size", houseLevel(), zeroCell, "cellSize"},
        {"slope out of range", houseLevel(), steep, "agentMaxSlope"},
        {"tile count past int", hugeFloor, {}, "tiles is too many"},
        {"cell count past int", vastFloor, {}, "tiles is too many"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a message logged by an earlier one from satisfying
        // this one.
        LogCapture log(true);
        NavMesh mesh;
        // The mesh first holds a good build, so the checks below prove that a refused build clears
        // the old content instead of leaving it in use.
        ASSERT_TRUE(mesh.build(houseLevel(), NavBuildSettings{}));
        EXPECT_FALSE(mesh.build(c.geometry, c.settings));
        EXPECT_TRUE(log.contains(c.message));
        EXPECT_TRUE(mesh.empty());
        EXPECT_FALSE(mesh.nearestNode(kYard).valid());
        EXPECT_FALSE(mesh.nearestPoint(kYard).has_value());
        EXPECT_EQ(mesh.findPath(kYard, kSouthRoom).status, NavPathStatus::None);
        EXPECT_TRUE(mesh.debugLines().empty());
    }
}

TEST(NavMeshBuild, ABakedMeshLoadsBackAndDamagedBytesAreRefused) {
    NavMesh built;
    ASSERT_TRUE(built.build(houseLevel(), NavBuildSettings{}));
    const std::vector<std::uint8_t> bytes = built.save();
    NavMesh loaded;
    ASSERT_TRUE(loaded.load(bytes));
    EXPECT_EQ(loaded.polygonCount(), built.polygonCount());
    EXPECT_EQ(loaded.regionCount(), built.regionCount());
    const NavPath a = built.findPath(kYard, kUpstairsWest);
    const NavPath b = loaded.findPath(kYard, kUpstairsWest);
    // The sizes must match before the loop, which indexes both lists by the length of the first.
    ASSERT_EQ(a.corners.size(), b.corners.size());
    for (std::size_t i = 0; i < a.corners.size(); ++i)
        EXPECT_EQ(a.corners[i], b.corners[i]);

    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 10);
    std::vector<std::uint8_t> wrongMagic = bytes;
    // Flipping all bits of a byte always changes it, whatever its value was.
    wrongMagic[0] ^= 0xFF;
    std::vector<std::uint8_t> damagedTile = bytes;
    // Detour's own tile header starts with its magic number, "VAND" in memory.
    const char tileMagic[] = {'V', 'A', 'N', 'D'};
    // The search finds the first tile header inside the saved bytes. Damaging it leaves the file's
    // own start intact, so the refusal has to come from reading the tile.
    const auto magicAt =
        std::search(damagedTile.begin(), damagedTile.end(), tileMagic, tileMagic + 4);
    ASSERT_NE(magicAt, damagedTile.end());
    *magicAt ^= 0xFF;
    // In the first round loaded still holds the good mesh from above, which shows that a failed
    // load empties it.
    for (const auto* bad : {&truncated, &wrongMagic, &damagedTile}) {
        LogCapture log(true);
        EXPECT_FALSE(loaded.load(*bad));
        EXPECT_TRUE(loaded.empty());
        EXPECT_TRUE(log.contains("navmesh"));
    }
    // The hash that keys the cache follows the content.
    NavInputGeometry g = houseLevel();
    // A second, separately built level must hash the same, so the hash cannot depend on addresses
    // or on the object. Moving one vertex by a centimetre must change it, or an outdated cache
    // entry would be taken as current.
    const std::uint64_t h = g.contentHash();
    EXPECT_EQ(h, houseLevel().contentHash());
    g.vertices[3].y += 0.01f;
    EXPECT_NE(h, g.contentHash());
}

TEST(NavPathJson, APathPrintsAsOneJsonObject) {
    NavPath path;
    path.status = NavPathStatus::Partial;
    // The corners are 3 apart in x and 4 in z, so the length is 5. Numbers are printed with three
    // decimals, even when whole.
    path.corners = {{0, 0, 0}, {3, 0, 4}};
    EXPECT_EQ(
        navPathToJson(path),
        R"({"status":"partial","length":5.000,"corners":[[0.000,0.000,0.000],[3.000,0.000,4.000]]})");
    // A default path has the status none and no corners; its length is 0 and the list is printed
    // empty rather than left out.
    EXPECT_EQ(navPathToJson(NavPath{}), R"({"status":"none","length":0.000,"corners":[]})");
}

} // namespace
