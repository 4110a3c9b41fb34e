// A picture of the cellar's final door at night as the player walks up to it: the heavy door
// with every lock of the hardest game hanging on it, each lock standing out from the dark wood
// in its own colour, the red padlock by the electric catch on the frame. Runs under Xvfb when
// there is no display; with VORHASK_SAVE_PICTURES set to a folder the picture is saved there.
#include "GameScenePictures.h"

#include "engine/render/Camera.h"
#include "game/EstadoJuego.h"
#include "player/Jugador.h"
#include "puzzles/PuzzlesManager.h"
#include "story/AmeliaDoor.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using engine::Bitmap;
using engine::Color;

class FinalDoorScreenshot : public game_test::GameScenePictures {
protected:
    glm::ivec2 pixelOf(game::Jugador& player, const glm::vec3& world) {
        const glm::vec3 s = player.cam->worldToScreenPoint(world, {kWidth, kHeight});
        return {static_cast<int>(s.x), kHeight - static_cast<int>(s.y)};
    }
    Color around(const Bitmap& b, glm::ivec2 p, int half = 3) {
        return b.average(p.x - half, p.y - half, 2 * half, 2 * half);
    }
};

TEST_F(FinalDoorScreenshot, TheDoorReadsAsADoorWithItsLocksInTheCellarAtNight) {
    game::Jugador* player = game::Jugador::find();
    auto* look = game::SimpleCamController::instance.get();
    ASSERT_TRUE(player && look && game::PuzzlesManager::instance && game::AmeliaDoor::puertaFinal);
    // The hardest game: all four locks on the door.
    game::PuzzlesManager::instance->EnablePuzzles(game::PuzzlesManager::PuzzlesForGame(4, true));
    player->transform().setPosition({-0.4f, -3.0f + 0.93f, 6.8f});
    engine.runFor(0.2, 1.0 / 60.0);
    const glm::vec3 target{1.5f, -1.65f, 6.6f};
    const glm::vec3 d = target - look->transform().position();
    look->desiredX = glm::degrees(std::atan2(d.x, d.z));
    look->desiredY = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2{d.x, d.z})));
    engine.runFor(1.0, 1.0 / 60.0);
    const Bitmap picture = frame();

    auto position = [&](const char* id) {
        engine::GameObject* g = engine.scenes().findById(id);
        EXPECT_NE(g, nullptr) << id;
        return g ? g->transform().position() : glm::vec3{0.0f};
    };
    // The door's wood, in the middle of the leaf away from the locks, is lit: not lost in the
    // dark, yet darker than the locks' bright paint.
    const glm::vec3 hinge = position("sotano/puerta_final");
    const glm::ivec2 woodPixel = pixelOf(*player, hinge + glm::vec3{0, 1.1f, 0.45f});
    const Color wood = around(picture, woodPixel, 6);
    EXPECT_GT(brightness(wood), 0.04f) << "the door is too dark to read";
    // Each lock is seen in its own colour against the wood.
    const Color red = around(picture, pixelOf(*player, position("sotano/modelo_candado_rojo")));
    const Color blue = around(picture, pixelOf(*player, position("sotano/modelo_candado_azul")));
    const Color yellow =
        around(picture, pixelOf(*player, position("sotano/modelo_candado_amarillo")));
    EXPECT_GT(red.r - red.b, wood.r - wood.b + 0.03f) << "the red padlock";
    EXPECT_GT(blue.b - blue.r, wood.b - wood.r + 0.03f) << "the blue padlock";
    EXPECT_GT(yellow.r + yellow.g - 2 * yellow.b, wood.r + wood.g - 2 * wood.b + 0.05f)
        << "the yellow lock";
    // The bolt's iron is not the wood's colour either.
    const Color bolt = around(picture, pixelOf(*player, position("sotano/traba_cerrojo")));
    EXPECT_GT(std::abs(brightness(bolt) - brightness(wood)), 0.01f) << "the bolt";
    // The leaf is what shows there: without it the doorway shows the room behind.
    engine::GameObject* leaf = engine.scenes().findById("sotano/modelo_puerta_final");
    ASSERT_NE(leaf, nullptr);
    leaf->setActive(false);
    engine.runFor(0.1, 1.0 / 60.0);
    const Color behind = around(frame(), woodPixel, 6);
    leaf->setActive(true);
    EXPECT_GT(std::abs(wood.r - behind.r) + std::abs(wood.g - behind.g) +
                  std::abs(wood.b - behind.b),
              0.03f)
        << "no door leaf in the doorway";
}

// Once the door opens, the final camera walks in through the doorway to the captive lying on
// her bed: the picture shows the lit room, not the dark cellar wall or the closed door.
TEST_F(FinalDoorScreenshot, TheFinalCameraWalksInToTheCaptivesBed) {
    // A game started from the menu's options (Normal, no intro), as the door counts by them.
    ASSERT_TRUE(engine.scenes().loadScene("Inicio"));
    engine.runFrame(0.0);
    ASSERT_NE(game::EstadoJuego::estadoJuego.get(), nullptr);
    game::EstadoJuego::estadoJuego->EstablecerOpciones(2, true, false, false, false, false);
    ASSERT_TRUE(engine.scenes().loadScene("EscenaJuego"));
    engine.runFor(0.5, 1.0 / 60.0);
    // The player came into the house long ago and stands at the door.
    game::Jugador* player = game::Jugador::find();
    ASSERT_NE(player, nullptr);
    player->entranceCompleted = true;
    player->transform().setPosition({0.2f, -3.0f + 0.93f, 6.7f});
    engine.runFor(0.2, 1.0 / 60.0);
    auto* door = game::AmeliaDoor::puertaFinal.get();
    ASSERT_NE(door, nullptr);
    const Bitmap before = frame();
    while (door->trabas_desbloqueadas < door->NeededLockAmount())
        door->TrabaAbierta();
    door->accion_general();
    ASSERT_TRUE(door->abierta);
    // The camera's 1.5 s wait, then 2.3 s of its walk: it stands over the bed.
    engine.runFor(3.8, 1.0 / 60.0);
    const Bitmap bedside = frame();
    engine::GameObject* amelia = engine.scenes().findById("sotano/amelia");
    ASSERT_NE(amelia, nullptr);
    EXPECT_TRUE(amelia->activeInHierarchy()) << "she is lifted only at the walk's end";
    EXPECT_GT(brightness(bedside.average(kWidth / 4, kHeight / 4, kWidth / 2, kHeight / 2)), 0.04f)
        << "the captive's room is lit";
    EXPECT_GT(std::abs(brightness(bedside.average(0, 0, kWidth, kHeight)) -
                       brightness(before.average(0, 0, kWidth, kHeight))) +
                  std::abs(bedside.average(0, 0, kWidth, kHeight).r -
                           before.average(0, 0, kWidth, kHeight).r),
              0.005f)
        << "the final camera shows another view";
}

} // namespace
