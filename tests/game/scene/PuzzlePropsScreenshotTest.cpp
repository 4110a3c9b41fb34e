// The puzzle props in the farm at night, as a player sees them: the markers over the workshop's
// elements, the music box playing, the well, the workshop bench with the vise, its drawer and
// the saw bench. Each picture is saved under the test folder as puzzle_props/<name>.png to be
// looked at. Runs under Xvfb when there is no display.
#include "GameScenePictures.h"

#include "engine/render/Png.h"
#include "engine/ui/UiComponents.h"
#include "player/Cartera.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"
#include "world/CajaDeMusica.h"
#include "world/TrozoBailarina1.h"
#include "world/TrozoBailarina2.h"
#include "world/TrozoBailarina3.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>

namespace {

using engine::Bitmap;

class PuzzlePropPictures : public game_test::GameScenePictures {
protected:
    void SetUp() override {
        GameScenePictures::SetUp();
        if (HasFatalFailure()) return;
        player = game::Jugador::find();
        look = game::SimpleCamController::instance.get();
        ASSERT_TRUE(player && look);
        std::filesystem::create_directories("puzzle_props");
    }
    // Stands the player at `feet` (floor height in y) looking at `target`, and draws a frame.
    Bitmap viewFrom(glm::vec3 feet, glm::vec3 target, double settle = 1.0) {
        player->transform().setPosition(feet + glm::vec3(0, 0.93f, 0));
        engine.runFor(0.2, 1.0 / 60.0);
        const glm::vec3 d = target - look->transform().position();
        look->desiredX = glm::degrees(std::atan2(d.x, d.z));
        look->desiredY = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2{d.x, d.z})));
        engine.runFor(settle, 1.0 / 60.0);
        engine.runFrame(1.0 / 60.0);
        return frame();
    }
    void setCanvas(const char* id, bool on) {
        engine.scenes().findById(id)->getComponent<engine::Canvas>()->setEnabled(on);
    }
    // Pixels whose colour differs by more than a small step between two pictures.
    static int changed(const Bitmap& a, const Bitmap& b) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f) ++n;
            }
        return n;
    }
    static float mean(const Bitmap& b) {
        double sum = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                sum += brightness(b.pixel(x, y));
        return static_cast<float>(sum / (kWidth * kHeight));
    }

    game::Jugador* player = nullptr;
    game::SimpleCamController* look = nullptr;
};

TEST_F(PuzzlePropPictures, TheWorkshopBenchShowsItsPropsAndTheirMarkers) {
    setCanvas("ui_canvas", false);
    const glm::vec3 feet{14.6f, 0, 18.4f}, bench{14.8f, 0.9f, 20.5f};
    const Bitmap withMarkers = viewFrom(feet, bench);
    engine::savePng(withMarkers, "puzzle_props/taller_marcadores.png", false);
    setCanvas("elementos_puzzle/marcadores", false);
    const Bitmap bare = viewFrom(feet, bench, 0.3);
    engine::savePng(bare, "puzzle_props/taller_banco.png", false);
    EXPECT_GT(mean(bare), 0.025f) << "the workshop is black";
    // The markers of the drawer and the saw bench are drawn over the view (the vise offers
    // nothing until the wooden box is carried).
    EXPECT_GT(changed(withMarkers, bare), 80) << "no marker over the workshop's elements";
}

TEST_F(PuzzlePropPictures, TheMusicBoxPlaysWithItsDancerTurning) {
    setCanvas("ui_canvas", false);
    setCanvas("elementos_puzzle/marcadores", false);
    auto* box = engine.scenes().findById("elementos_puzzle/caja_de_musica");
    ASSERT_NE(box, nullptr);
    auto* music = box->getComponent<game::CajaDeMusica>();
    ASSERT_NE(music, nullptr);
    auto* cartera = game::Cartera::cartera.get();
    ASSERT_NE(cartera, nullptr);
    // The three pieces, each carried to the box and placed.
    for (const char* id : {"elementos_puzzle/trozo_bailarina1", "elementos_puzzle/trozo_bailarina2",
                           "elementos_puzzle/trozo_bailarina3"}) {
        auto* piece = engine.scenes().findById(id);
        ASSERT_NE(piece, nullptr) << id;
        piece->getComponent<game::Elemento>()->accion_general();
        engine.runFor(0.1, 1.0 / 60.0);
        music->accion_general();
        engine.runFor(0.1, 1.0 / 60.0);
    }
    ASSERT_TRUE(music->completa());
    music->accion_general();
    const glm::vec3 feet{-2.5f, 0, 8.0f};
    const glm::vec3 at = box->transform().position() + glm::vec3(0, 0.15f, 0);
    const Bitmap first = viewFrom(feet, at, 1.5);
    EXPECT_TRUE(music->activada);
    engine::savePng(first, "puzzle_props/caja_de_musica.png", false);
    const float turned = music->items[0]->transform().localEulerAngles().y;
    engine.runFor(1.0, 1.0 / 60.0);
    const float later = music->items[0]->transform().localEulerAngles().y;
    EXPECT_GT(std::abs(later - turned), 1.0f) << "the dancer stands still while the box plays";
}

TEST_F(PuzzlePropPictures, TheWellStandsOutAtNight) {
    setCanvas("ui_canvas", false);
    const Bitmap well = viewFrom({4.0f, 0, -18.8f}, {4.0f, 1.0f, -22.0f});
    engine::savePng(well, "puzzle_props/pozo.png", false);
    EXPECT_GT(mean(well), 0.025f) << "the well is black";
}

} // namespace
