// The console's physics and navigation queries (raycast, overlap, nav path) and the renderer's
// figures and quality level (render stats, render quality), which headless runs answer too.
#include "engine/app/Console.h"
#include "engine/app/EngineModules.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"

#include "engine/TestLayers.h"
#include "engine/app/ConsoleAsserts.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;

// A floor and a crate made through the console itself. The floor is 1 high and centred at y =
// -0.5, so its top is at y = 0; the crate is at x = 3, half a unit above that.
class WorldQueryCommandsTest : public ::testing::Test {
protected:
    // The order matters: the layer names must be installed before "Static" is looked up, and the
    // component types registered before spawn can name them.
    WorldQueryCommandsTest() {
        test_layers::install();
        engine::registerEngineComponents(engine.components());
        ok("scene empty");
        ok("spawn Floor BoxCollider");
        ok("set Floor#BoxCollider.size [10, 1, 10]");
        ok("set Floor#Transform.localPosition [0, -0.5, 0]");
        engine.scenes().find("Floor")->setLayer(engine::Layers::nameToLayer("Static"));
        ok("spawn Crate SphereCollider");
        ok("set Crate#Transform.localPosition [3, 0.5, 0]");
        ok("step 0.1");
    }
    // The layer names are reached through static calls and outlive the fixture, so they are put
    // back for the tests that follow.
    ~WorldQueryCommandsTest() override { engine::Layers::resetToDefaults(); }

    Json ok(const std::string& line) { return consoletest::ok(console, line); }
    std::string fails(const std::string& line) { return consoletest::fails(console, line); }

    // The console is built from the engine, so the engine has to stay declared before it.
    engine::Engine engine{1};
    engine::PhysicsWorld world;
    engine::LogCapture log{true};
    engine::Console console{engine, 1.0 / 60.0};
};

TEST_F(WorldQueryCommandsTest, RaycastAnswersTheNearestHitOfTheGivenLayers) {
    // From y = 5 down to the floor's top at y = 0 is 5 units. Counted in lengths of the given
    // direction, which is 2 long, it would be 2.5.
    const Json hit = ok("raycast [0, 5, 0] [0, -2, 0] 20");
    ASSERT_TRUE(hit.is_object());
    EXPECT_EQ(hit["object"], "/Floor");
    EXPECT_EQ(hit["collider"], "BoxCollider");
    EXPECT_NEAR(hit["distance"].get<double>(), 5.0, 1e-4); // the direction is normalised
    EXPECT_EQ(hit["normal"], Json::array({0.0, 1.0, 0.0}));
    // A ray of length 4 ends at y = 1, above the floor. A miss is a good answer of null, not a
    // failed command.
    EXPECT_EQ(ok("raycast [0, 5, 0] [0, -1, 0] 4"), nullptr); // too short
    EXPECT_EQ(ok("raycast [0, 5, 0] [0, -1, 0] 20 Zone,Ceiling"), nullptr);
    // The crate was never given a layer and answers to Default, while the floor was moved to
    // Static.
    EXPECT_EQ(ok("raycast [3, 5, 0] [0, -1, 0] 20 Default")["object"], "/Crate");
    EXPECT_NE(fails("raycast [0, 5, 0] [0, -1, 0] 20 Nowhere").find("unknown layer 'Nowhere'"),
              std::string::npos);
    EXPECT_NE(fails("raycast [0, 5, 0] [0, 0, 0] 20").find("direction is zero"), std::string::npos);
    // A vector needs all three numbers.
    fails("raycast [0, 5] [0, -1, 0] 20");
    // Numbers a float cannot hold are refused, not converted (undefined beyond the range).
    fails("raycast [0, 5, 0] [0, -1, 0] 1e300");
    fails("raycast [0, 1e300, 0] [0, -1, 0] 20");
    fails("overlap [0, 0, 0] 1e300");
}

TEST_F(WorldQueryCommandsTest, OverlapListsTheObjectsInsideTheSphere) {
    // The sphere reaches down to y = 0.4 only, so it is clear of the floor.
    EXPECT_EQ(ok("overlap [3, 0.5, 0] 0.1"), Json::array({"/Crate"}));
    // The crate's centre is about 1.12 away, within the radius of 1.5, and the sphere's centre
    // lies on the floor's top. Only the count is compared, which leaves the order of the two open.
    const Json both = ok("overlap [2, 0, 0] 1.5");
    EXPECT_EQ(both.size(), 2u);
    EXPECT_EQ(ok("overlap [2, 0, 0] 1.5 Static"), Json::array({"/Floor"}));
    fails("overlap [0, 0, 0] -1");
}

TEST_F(WorldQueryCommandsTest, NavPathNeedsANavigationGraph) {
    // Without a graph the command fails and says why, rather than answering with an empty path.
    // The second line is refused for its unknown word "route".
    EXPECT_NE(fails("nav path [0, 0, 0] [1, 0, 1]").find("no navigation graph"), std::string::npos);
    fails("nav route [0, 0, 0] [1, 0, 1]");
}

TEST_F(WorldQueryCommandsTest, RenderStatsAndQualityAnswerWithoutARenderer) {
    const Json stats = ok("render stats");
    EXPECT_EQ(stats["drawn"], false);
    EXPECT_NEAR(stats["fps"].get<double>(), 60.0, 0.5); // the console's fixed frame time
    EXPECT_NEAR(stats["frameMs"].get<double>(), 1000.0 / 60.0, 0.05);
    EXPECT_EQ(stats["drawCalls"], 0);

    // The quality level is static and shared by the whole process, so it is kept here and set back
    // at the end.
    const int before = engine::QualitySettings::level();
    const Json low = ok("render quality 0");
    EXPECT_EQ(low["name"], "Low");
    EXPECT_EQ(low["shadows"], false);
    EXPECT_EQ(low["perPixelLighting"], false);
    EXPECT_LT(low["resolutionScale"].get<double>(), 1.0);
    EXPECT_EQ(ok("render stats")["quality"]["level"], 0);
    EXPECT_EQ(ok("render quality 2")["shadows"], true);
    // Levels are whole numbers and 2 is the highest accepted here: 3, -1, a fraction and a word
    // are all refused, as is the unknown query "render fps".
    for (const char* bad : {"render quality 3", "render quality -1", "render quality 1.5",
                            "render quality high", "render fps"})
        fails(bad);
    EXPECT_EQ(engine::QualitySettings::level(), 2) << "a refused level changes nothing";
    engine::QualitySettings::setLevel(before);
}

} // namespace
