// Pictures of the puzzle props in the game scene, as a player sees them: the markers over the
// items in the kitchen (checked against the same view with the preview stopped), the music box
// playing with its dancer on, and the well with the bucket being lowered. Runs under Xvfb when
// there is no display; with VORHASK_SAVE_PICTURES set to a folder the pictures are saved there.
#include "GameScenePictures.h"

#include "engine/render/Camera.h"
#include "player/Cartera.h"
#include "player/ItemsInteractorPreview.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"
#include "world/CajaDeMusica.h"
#include "world/ContainerBehaviour.h"
#include "world/Cubo.h"
#include "world/PozoCuboInteraction.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using engine::Bitmap;

class PropsScreenshot : public game_test::GameScenePictures {
protected:
    void SetUp() override {
        GameScenePictures::SetUp();
        if (HasFatalFailure()) return;
        player = game::Jugador::find();
        look = game::SimpleCamController::instance.get();
        ASSERT_TRUE(player && look && game::ItemsInteractorPreview::instance);
    }
    engine::GameObject& byId(const char* id) {
        engine::GameObject* g = engine.scenes().findById(id);
        EXPECT_NE(g, nullptr) << id;
        return *g;
    }
    void standAndLook(glm::vec2 feet, const glm::vec3& target) {
        player->transform().setPosition({feet.x, 0.93f, feet.y});
        engine.runFor(0.2, 1.0 / 60.0);
        const glm::vec3 d = target - look->transform().position();
        look->desiredX = glm::degrees(std::atan2(d.x, d.z));
        look->desiredY = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2{d.x, d.z})));
        engine.runFor(1.0, 1.0 / 60.0);
    }
    // Where a world point falls in the picture (pixels, y down).
    glm::ivec2 pixelOf(const glm::vec3& world) {
        const glm::vec3 s = player->cam->worldToScreenPoint(world, {kWidth, kHeight});
        return {static_cast<int>(s.x), kHeight - static_cast<int>(s.y)};
    }
    static float difference(const Bitmap& a, const Bitmap& b, glm::ivec2 p, int half = 4) {
        const engine::Color x = a.average(p.x - half, p.y - half, 2 * half, 2 * half);
        const engine::Color y = b.average(p.x - half, p.y - half, 2 * half, 2 * half);
        return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
    }
    game::Jugador* player = nullptr;
    game::SimpleCamController* look = nullptr;
};

TEST_F(PropsScreenshot, MarkersStandOverTheItemsOfTheKitchen) {
    auto& preview = *game::ItemsInteractorPreview::instance;
    engine::GameObject& hammer = byId("casa_elementos/martillo");
    // The camera-drawer key, at the back of its drawer, once the drawer is pulled out.
    engine::GameObject& piece = byId("casa_elementos/llave_camara");
    byId("casa_elementos/cajon_cocina/caja")
        .getComponent<game::ContainerBehaviour>()
        ->accion_comun_con_enemigo(true, false);
    standAndLook({3.1f, 5.2f}, {3.0f, 0.5f, 8.2f}); // clear of the open kitchen door
    const Bitmap withMarkers = frame();
    ASSERT_TRUE(preview.Visible(*hammer.getComponentInChildren<game::InteractableHUD>()));
    ASSERT_TRUE(preview.Visible(*piece.getComponentInChildren<game::InteractableHUD>()));
    preview.Stop();
    engine.runFor(0.4, 1.0 / 60.0);
    const Bitmap without = frame();
    preview.Begin();
    const auto markerOf = [&](engine::GameObject& g) {
        return pixelOf(g.getComponentInChildren<game::InteractableHUD>()->transform().position());
    };
    EXPECT_GT(difference(withMarkers, without, markerOf(hammer)), 0.3f) << "the hammer's marker";
    EXPECT_GT(difference(withMarkers, without, markerOf(piece)), 0.3f) << "the drawer key's";
}

TEST_F(PropsScreenshot, TheMusicBoxPlaysWithItsDancerOn) {
    auto& box = *byId("elementos_puzzle/caja_de_musica").getComponent<game::CajaDeMusica>();
    standAndLook({-1.6f, 6.0f}, box.transform().position() + glm::vec3{0, 0.2f, 0});
    const Bitmap empty = frame();
    for (const auto& item : box.items)
        item->setActive(true);
    box.accion_general();
    engine.runFor(1.5, 1.0 / 60.0);
    ASSERT_TRUE(box.activada);
    const Bitmap playing = frame();
    EXPECT_GT(difference(empty, playing, pixelOf(box.items[0]->transform().position()), 3), 0.2f)
        << "the dancer stands on the box";
}

TEST_F(PropsScreenshot, TheWellLowersTheBucket) {
    engine::GameObject& well = byId("elementos_puzzle/pozo");
    auto& bucket = *byId("elementos_puzzle/cubo").getComponent<game::Cubo>();
    auto& hook = *byId("elementos_puzzle/pozo/gancho").getComponent<game::PozoCuboInteraction>();
    auto& crank = *byId("elementos_puzzle/pozo/manivela").getComponent<game::ManivelaPozo>();
    const glm::vec3 at = well.transform().position();
    standAndLook({at.x - 1.8f, at.z - 2.2f}, at + glm::vec3{0, 1.2f, 0});
    const Bitmap idle = frame();
    bucket.accion_general();
    hook.accion_general();
    ASSERT_TRUE(bucket.colocado);
    crank.accion_general();
    engine.runFor(2.0, 1.0 / 60.0);
    EXPECT_TRUE(crank.usando);
    const Bitmap lowering = frame();
    EXPECT_GT(
        difference(idle, lowering, pixelOf(well.transform().position() + glm::vec3{0, 1.3f, 0}), 3),
        0.05f)
        << "the long rope hangs into the well";
}

} // namespace
