// The hazards and the ways over roofs and branches as a player sees them at night: the barn's
// surveillance camera, the boarded hole in the roof from the attic, the loose tiles seen from
// the roof, the tree by the shed and the dog's kennel. Each picture is saved as
// hazards_views/<name>.png to be looked at and checked to show its subject against the dark.
// Runs under Xvfb when there is no display.
#include "GameScenePictures.h"

#include "engine/render/Png.h"
#include "engine/ui/UiComponents.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>

namespace {

using engine::Bitmap;

struct View {
    const char* name;
    glm::vec3 feet;   // where the player stands (floor height in y)
    glm::vec3 target; // what the view is turned onto
};

const View kViews[] = {
    {"camara_granero", {-19.0f, 0, 10.5f}, {-19.0f, 3.6f, 13.6f}},
    {"tablas_tejado", {3.2f, 6.3f, 7.0f}, {3.2f, 7.35f, 5.4f}},
    {"tejado", {4.7f, 7.6f, 5.3f}, {5.0f, 7.1f, 4.0f}},
    {"arbol_rama", {-10.0f, 0, -16.5f}, {-13.5f, 2.6f, -21.5f}},
    {"perro", {25.0f, 0, -4.5f}, {26.0f, 0.6f, -8.6f}},
};

class HazardsViews : public game_test::GameScenePictures {
protected:
    void SetUp() override {
        GameScenePictures::SetUp();
        if (HasFatalFailure()) return;
        player = game::Jugador::find();
        look = game::SimpleCamController::instance.get();
        ASSERT_TRUE(player && look);
        engine.scenes().findById("ui_canvas")->getComponent<engine::Canvas>()->setEnabled(false);
    }
    Bitmap viewFrom(const View& v) {
        player->transform().setPosition(v.feet + glm::vec3(0, 0.93f, 0));
        engine::Physics::syncTransforms();
        engine.runFor(0.2, 1.0 / 60.0);
        const glm::vec3 d = v.target - look->transform().position();
        look->desiredX = glm::degrees(std::atan2(d.x, d.z));
        look->desiredY = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2{d.x, d.z})));
        engine.runFor(1.0, 1.0 / 60.0);
        engine.runFrame(1.0 / 60.0);
        return frame();
    }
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

TEST_F(HazardsViews, EachHazardAndWayUpStandsOutAtNight) {
    std::filesystem::create_directories("hazards_views");
    for (const View& v : kViews) {
        const Bitmap picture = viewFrom(v);
        engine::savePng(picture, std::string("hazards_views/") + v.name + ".png", false);
        const float mean = stats(picture, 0, 0, kWidth, kHeight).first;
        EXPECT_GT(mean, 0.02f) << v.name << " is black";
        const auto [middle, detail] =
            stats(picture, kWidth * 2 / 5, kHeight * 2 / 5, kWidth * 3 / 5, kHeight * 3 / 5);
        const float around =
            stats(picture, kWidth / 5, kHeight / 5, kWidth * 4 / 5, kHeight * 4 / 5).first;
        EXPECT_GT(std::abs(middle - around) + detail, 0.02f) << v.name << ": nothing in the middle";
    }
}

} // namespace
