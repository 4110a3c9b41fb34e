// The farm at night from fixed viewpoints, one per area: each picture is saved under the test
// folder as farm_views/<area>.png to be looked at, and checked to be neither black nor washed
// out, with the door, piece of furniture or prop looked at standing out from what is around
// it. Runs under Xvfb when there is no display.
#include "GameScenePictures.h"

#include "engine/render/Png.h"
#include "engine/ui/UiComponents.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

using engine::Bitmap;

struct View {
    const char* area;
    glm::vec3 feet;   // where the player stands (floor height in y)
    glm::vec3 target; // what the view is turned onto, about 3 to 10 m away
};

// One per area of the farm, at the places docs/LEVEL.md names.
const View kViews[] = {
    {"patio", {0, 0, -6}, {0, 1.2f, 4}},                    // the front door from the start
    {"cocina", {2.2f, 0, 8.3f}, {5.5f, 0.9f, 5.4f}},        // the stove and the fridge
    {"salon", {0.5f, 0, 6.0f}, {-1.5f, 0.5f, 13.4f}},       // the sofa by the north wall
    {"bano", {2.4f, 0, 10.0f}, {5.3f, 0.4f, 11.8f}},        // the bathtub
    {"despensa", {-6.8f, 0, 5.0f}, {-11.6f, 1.0f, 6.3f}},   // the shelves
    {"lavadero", {-6.8f, 0, 12.5f}, {-11.5f, 0.5f, 12.0f}}, // the washing machine
    {"sotano", {-1.5f, -3, 10.5f}, {-1.0f, -2.2f, 4.5f}},   // the butcher's table and tools
    {"interrogatorio", {2.3f, -3, 10.0f}, {3.8f, -2.3f, 12.5f}},
    {"dormitorio", {-3.0f, 3, 9.5f}, {-3.3f, 3.5f, 5.2f}}, // the bed
    {"habitacion_esposas", {2.5f, 3, 10.0f}, {5.3f, 3.5f, 12.8f}},
    {"guardilla", {-0.6f, 6.3f, 11.5f}, {5.2f, 7.2f, 9.0f}},  // the wardrobe
    {"garaje", {13.6f, 0, 5.4f}, {17.5f, 1.0f, 8.0f}},        // the car
    {"taller", {15.0f, 0, 16.2f}, {15.0f, 1.0f, 20.5f}},      // the workbench
    {"granero", {-17.5f, 0, 8.0f}, {-27.0f, 0.6f, 12.2f}},    // the hay
    {"caseta", {-9.5f, 0, -19.8f}, {-11.6f, 1.0f, -22.5f}},   // the shelves
    {"bunker", {12.0f, 0, -26.8f}, {12.0f, 1.1f, -30.0f}},    // the inner door
    {"laboratorio", {-1.0f, 0, 23.2f}, {-3.5f, 0.9f, 29.5f}}, // the stretcher
    {"pozo", {4.0f, 0, -17.5f}, {4.0f, 0.6f, -22.0f}},        // the well
    {"jaula", {22.8f, 0, 1.5f}, {22.8f, 1.0f, 6.5f}},         // the girl's cage
    {"carretera", {26.0f, 0, -3.0f}, {33.0f, 0.3f, -3.0f}},   // the road from the parking place
};

// Rooms with their items at night: every placement in view is shown (a game shows one of each
// item's), and the item the view is turned onto is to be seen on its shelf, bench or box.
struct ItemView {
    const char* name;
    glm::vec3 feet;
    glm::vec3 target;
    std::vector<const char*> items; // the placements in view
};

const ItemView kItemViews[] = {
    {"taller",
     {14.6f, 0, 19.1f},
     {14.3f, 1.1f, 20.4f}, // the blowtorch on the bench
     {"soplete_taller", "tablon_taller", "martillo_taller"}},
    {"guardilla",
     {-2.5f, 6.3f, 9.2f},
     {-3.5f, 6.92f, 8.2f}, // the code note on a box
     {"codigo_guardilla", "pieza_bailarina2_guardilla"}},
    {"garaje",
     {14.1f, 0, 7.2f},
     {13.2f, 0.96f, 6.6f}, // the pincers on the bench
     {"llave_verde_garaje", "tenaza_garaje"}},
    {"sotano",
     {-1.0f, -3, 6.3f},
     {-1.0f, -2.07f, 5.1f}, // a key on the butcher's table
     {"llave_cajon_vk_sotano"}},
};

class FarmViews : public game_test::GameScenePictures {
protected:
    void SetUp() override {
        GameScenePictures::SetUp();
        if (HasFatalFailure()) return;
        player = game::Jugador::find();
        look = game::SimpleCamController::instance.get();
        ASSERT_TRUE(player && look);
        // The pictures are of the world: the display stays off.
        engine.scenes().findById("ui_canvas")->getComponent<engine::Canvas>()->setEnabled(false);
    }
    Bitmap viewFrom(const View& v) {
        player->transform().setPosition(v.feet + glm::vec3(0, 0.93f, 0));
        engine.runFor(0.2, 1.0 / 60.0);
        const glm::vec3 d = v.target - look->transform().position();
        look->desiredX = glm::degrees(std::atan2(d.x, d.z));
        look->desiredY = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2{d.x, d.z})));
        engine.runFor(1.0, 1.0 / 60.0);
        engine.runFrame(1.0 / 60.0);
        return frame();
    }
    // Mean brightness and its spread over a box of the picture (pixels, y down).
    static std::pair<float, float> stats(const Bitmap& b, int x0, int y0, int x1, int y1) {
        double sum = 0, squares = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const float v = brightness(b.pixel(x, y));
                sum += v;
                squares += double(v) * v;
                ++n;
            }
        const double mean = sum / n;
        return {float(mean), float(std::sqrt(std::max(0.0, squares / n - mean * mean)))};
    }

    game::Jugador* player = nullptr;
    game::SimpleCamController* look = nullptr;
};

TEST_F(FarmViews, EveryAreaIsDarkButReadableAtNight) {
    std::filesystem::create_directories("farm_views");
    for (const View& v : kViews) {
        const Bitmap picture = viewFrom(v);
        engine::savePng(picture, std::string("farm_views/") + v.area + ".png", false);
        const auto [mean, spread] = stats(picture, 0, 0, kWidth, kHeight);
        // Night: far below a daylight picture, yet never a black frame.
        EXPECT_GT(mean, 0.025f) << v.area << " is black";
        EXPECT_LT(mean, 0.35f) << v.area << " is not night";
        // What the view is turned onto, in the middle fifth, stands out from the room around
        // it: by its own light and dark faces and edges, or by being lighter or darker.
        const auto [middle, detail] =
            stats(picture, kWidth * 2 / 5, kHeight * 2 / 5, kWidth * 3 / 5, kHeight * 3 / 5);
        const float around =
            stats(picture, kWidth / 5, kHeight / 5, kWidth * 4 / 5, kHeight * 4 / 5).first;
        const float contrast = std::abs(middle - around) + detail;
        EXPECT_GT(contrast, 0.02f) << v.area << ": nothing stands out in the middle";
        std::printf("%-20s mean %.3f spread %.3f contrast %.3f\n", v.area, mean, spread, contrast);
    }
}

TEST_F(FarmViews, ItemsLieVisibleOnTheirSurfacesAtNight) {
    std::filesystem::create_directories("farm_views");
    engine.scenes().findById("carnicero")->setActive(false); // out of the way of the views
    auto show = [&](const ItemView& v, bool shown) {
        for (const char* id : v.items) {
            engine::GameObject* item = engine.scenes().findById(id);
            ASSERT_NE(item, nullptr) << id;
            item->setActive(shown);
        }
    };
    for (const ItemView& v : kItemViews) {
        show(v, false);
        const Bitmap empty = viewFrom({v.name, v.feet, v.target});
        show(v, true);
        engine.runFrame(1.0 / 60.0);
        const Bitmap picture = frame();
        engine::savePng(picture, std::string("farm_views/objetos_") + v.name + ".png", false);
        EXPECT_GT(stats(picture, 0, 0, kWidth, kHeight).first, 0.025f) << v.name << " is black";
        // The item the view is turned onto is drawn where it lies, on top of its surface and
        // not inside it: the middle of the picture changes when it is shown.
        const int r = kHeight / 20;
        double change = 0;
        for (int y = kHeight / 2 - r; y < kHeight / 2 + r; ++y)
            for (int x = kWidth / 2 - r; x < kWidth / 2 + r; ++x)
                change += std::abs(brightness(picture.pixel(x, y)) - brightness(empty.pixel(x, y)));
        change /= 4.0 * r * r;
        EXPECT_GT(change, 0.002) << v.name << ": the item in view is not to be seen";
        std::printf("objetos_%-12s change %.4f\n", v.name, change);
    }
}

} // namespace
