#include "engine/render/Png.h"
// The floor plan of the game scene: drawn into the test folder as floor_plan.png for people to
#include "engine/render/Png.h"
// look at, and read back at a few places whose look docs/LEVEL.md fixes.
#include "DesktopControls.h"
#include "FloorPlan.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Png.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

namespace {

class FloorPlanTest : public ::testing::Test {
protected:
    FloorPlanTest() {
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::LifecycleBatch batch;
        batch.abandon(); // drawn, never run
        loaded =
            engine::SceneFile::load(engine::Assets::path("scenes/EscenaJuego.json"), scene, &error);
        if (loaded) image = plan.draw(scene);
        engine::savePng(image, "floor_plan.png", false);
    }
    // The picture at world (x, z) of a storey (0 the ground floor, 1 the upper floor).
    engine::Color at(int storey, float x, float z) const {
        const glm::ivec2 p = plan.pixelOf(storey, x, z);
        return image.pixel(p.x, p.y);
    }

    engine::Engine engine{1};
    engine::LogCapture log{true};
    engine::Scene scene{"EscenaJuego", -1};
    game::FloorPlan plan;
    engine::Bitmap image;
    bool loaded = false;
    std::string error;
};

bool dark(engine::Color c) {
    return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f;
}

TEST_F(FloorPlanTest, WallsDoorwaysAndWindowsStandWhereTheHouseIs) {
    ASSERT_TRUE(loaded) << error;
    for (int storey : {0, 1}) {
        EXPECT_TRUE(dark(at(storey, -6.0f, 9.0f))) << "west wall, storey " << storey;
        EXPECT_TRUE(dark(at(storey, -2.0f, 14.0f))) << "north wall, storey " << storey;
        EXPECT_FALSE(dark(at(storey, -2.0f, 9.0f))) << "inside, storey " << storey;
    }
    const engine::Color frontDoor = at(0, 0.0f, 4.0f);
    EXPECT_TRUE(frontDoor.r > 0.9f && frontDoor.b < 0.3f) << "the front doorway is orange";
    EXPECT_TRUE(dark(at(0, -3.0f, 4.0f))) << "beside the front door is wall";
    const engine::Color kitchenDoor = at(0, 1.5f, 6.5f);
    EXPECT_TRUE(kitchenDoor.r > 0.9f && kitchenDoor.b < 0.3f) << "the hall-kitchen doorway";
    const engine::Color window = at(0, 6.0f, 6.15f); // beside the window markers
    EXPECT_TRUE(window.b > 0.9f && window.r < 0.5f) << "the kitchen's low opening";
}

TEST_F(FloorPlanTest, FloorsMarkersAndStoreysAreTold) {
    ASSERT_TRUE(loaded) << error;
    // The kitchen is wood, the bathroom tiles; the pond is water.
    const engine::Color kitchen = at(0, 4.5f, 5.0f), bathroom = at(0, 3.0f, 12.5f);
    EXPECT_GT(bathroom.r - bathroom.g, kitchen.r - kitchen.g + 0.05f);
    const engine::Color pond = at(0, -7.0f, -3.0f);
    EXPECT_GT(pond.b, pond.r);
    // The start marker is red; upstairs there is no yard under it.
    const engine::Color start = at(0, 0.0f, -6.0f);
    EXPECT_TRUE(start.r > 0.8f && start.g < 0.2f) << start.r << " " << start.g << " " << start.b;
    EXPECT_EQ(at(1, 0.0f, -6.0f), at(1, 10.0f, -10.0f));
    EXPECT_NE(at(0, 10.0f, -10.0f), at(1, 10.0f, -10.0f));
}

// The cellar and the attic have panels of their own; the outbuildings, their doors and the
// item placements show on the ground floor's.
TEST_F(FloorPlanTest, TheCellarTheAtticTheOutbuildingsAndThePlacementsAreDrawn) {
    ASSERT_TRUE(loaded) << error;
    const engine::Color empty = at(2, 20.0f, -30.0f); // nothing below ground out there
    const engine::Color cellar = at(2, -2.0f, 9.0f), attic = at(3, 3.0f, 12.0f);
    EXPECT_NE(cellar, empty) << "the cellar's floor";
    EXPECT_NE(attic, empty) << "the attic's floor";
    const engine::Color finalDoor = at(2, 1.5f, 6.5f);
    EXPECT_TRUE(finalDoor.r > 0.9f && finalDoor.b < 0.3f) << "the final door's doorway";
    EXPECT_TRUE(dark(at(0, -28.0f, 11.0f))) << "the barn's west wall";
    const engine::Color garageDoor = at(0, 16.0f, 4.0f);
    EXPECT_TRUE(garageDoor.r > 0.9f && garageDoor.b < 0.3f)
        << "the garage's big door " << garageDoor.r << " " << garageDoor.g << " " << garageDoor.b;
    const engine::Color placement = at(0, -11.6f, -22.5f); // the green key on the shed's shelf
    EXPECT_TRUE(placement.b > 0.8f && placement.r < 0.4f)
        << placement.r << " " << placement.g << " " << placement.b;
}

} // namespace
