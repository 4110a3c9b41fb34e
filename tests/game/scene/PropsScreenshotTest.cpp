// Pictures of the puzzle props in the game scene, as a player sees them: the markers over the
// items in the kitchen and over the workshop's elements (checked against the same view with the
// preview stopped), the music box playing with its dancer on and turning, the well with the
// bucket being lowered, the cage door pulled open, and every other placed prop from where a
// player walks up to it. Runs
// under Xvfb when there is no display; with VORHASK_SAVE_PICTURES set to a folder the pictures
// are saved there.
#include "GameScenePictures.h"

#include "engine/render/Camera.h"
#include "player/Cartera.h"
#include "player/ItemsInteractorPreview.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"
#include "world/CajaDeMusica.h"
#include "world/ContainerBehaviour.h"
#include "world/Cubo.h"
#include "world/InteraccionCuerdaMecanismoJaula.h"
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
    void standAndLook(glm::vec2 feet, const glm::vec3& target, float floor = 0.0f) {
        player->transform().setPosition({feet.x, floor + 0.93f, feet.y});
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
    // Pixels of the middle of the picture (half its width and height) that differ clearly.
    static int changedInTheMiddle(const Bitmap& a, const Bitmap& b) {
        int n = 0;
        for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y)
            for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
                const engine::Color p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.06f) ++n;
            }
        return n;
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

TEST_F(PropsScreenshot, MarkersStandOverTheWorkshopsElements) {
    auto& preview = *game::ItemsInteractorPreview::instance;
    // An element's own marker anchor is one of its children (the drawer keeps the wooden box
    // and its marker too).
    const auto anchorOf = [](engine::GameObject& g) -> game::InteractableHUD& {
        for (engine::Transform* child : g.transform().children())
            if (auto* hud = child->gameObject().getComponent<game::InteractableHUD>()) return *hud;
        ADD_FAILURE() << g.name() << " has no marker";
        return *g.getComponentInChildren<game::InteractableHUD>();
    };
    engine::GameObject& drawer = byId("elementos_puzzle/cajon_taller/cajon");
    engine::GameObject& saw = byId("elementos_puzzle/mesa_manualidades");
    standAndLook({14.6f, 18.4f}, {14.8f, 0.9f, 20.5f});
    const Bitmap withMarkers = frame();
    ASSERT_TRUE(preview.Visible(anchorOf(drawer)));
    ASSERT_TRUE(preview.Visible(anchorOf(saw)));
    preview.Stop();
    engine.runFor(0.4, 1.0 / 60.0);
    const Bitmap without = frame();
    preview.Begin();
    const auto markerOf = [&](engine::GameObject& g) {
        return pixelOf(anchorOf(g).transform().position());
    };
    EXPECT_GT(difference(withMarkers, without, markerOf(drawer)), 0.3f) << "the drawer's marker";
    EXPECT_GT(difference(withMarkers, without, markerOf(saw)), 0.3f) << "the saw bench's";
}

// Each prop seen from where a player walks up to it: hiding the prop changes the middle of the
// view, so its model is drawn there (not buried in a wall, not lost in the dark).
TEST_F(PropsScreenshot, EveryPlacedPropIsSeenWhereItStands) {
    struct View {
        const char* prop;
        glm::vec2 feet;
        glm::vec3 target;
        float floor = 0.0f;
    };
    const View views[] = {
        {"elementos_puzzle/caja_fusibles", {14.0f, 8.5f}, {12.2f, 1.4f, 8.5f}},
        {"elementos_puzzle/puerta_bunker", {12.0f, -23.0f}, {11.6f, 1.2f, -26.0f}},
        {"elementos_puzzle/puerta_laboratorio", {0.6f, 19.5f}, {0.3f, 1.3f, 22.0f}},
        {"elementos_puzzle/calefon", {-9.0f, 9.4f}, {-11.6f, 1.5f, 9.2f}},
        {"elementos_puzzle/ventana_tapiada", {-9.0f, 6.4f}, {-9.0f, 1.5f, 4.0f}},
        {"elementos_puzzle/estaca", {-8.0f, 1.4f}, {-8.0f, 0.1f, 2.9f}},
        {"elementos_puzzle/trampilla", {-10.6f, -23.4f}, {-10.5f, 2.9f, -21.5f}, 2.86f},
        {"elementos_puzzle/pasadizo/agujero", {-25.8f, 4.6f}, {-28.0f, 0.4f, 4.0f}},
        {"elementos_puzzle/pasadizo/interruptor", {-23.8f, 7.0f}, {-22.2f, 1.3f, 7.5f}},
        {"elementos_puzzle/inestables/botella_guardilla",
         {3.4f, 8.9f},
         {3.7f, 7.36f, 10.55f},
         6.3f},
        {"elementos_puzzle/boton_jaula", {14.4f, 5.6f}, {13.0f, 1.2f, 4.1f}},
        {"jaula/puerta_jaula", {20.9f, 4.2f}, {21.6f, 1.1f, 6.5f}},
        {"jaula/mecanismo_cuerda", {21.2f, 5.8f}, {20.4f, 2.1f, 7.1f}},
        {"garaje/puerta_garaje", {16.0f, 0.5f}, {16.0f, 1.3f, 4.0f}},
        {"elementos_puzzle/espejo_caja_fuerte/espejo", {3.6f, 10.2f}, {5.85f, 1.5f, 10.2f}},
        {"elementos_puzzle/pozo/manivela", {5.9f, -22.6f}, {4.9f, 1.7f, -22.0f}},
        {"casa/puerta_principal", {0.2f, -0.5f}, {0, 1.2f, 4.0f}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.prop);
        engine::GameObject& prop = byId(v.prop);
        standAndLook(v.feet, v.target, v.floor);
        const Bitmap seen = frame();
        prop.setActive(false);
        const Bitmap without = frame();
        prop.setActive(true);
        EXPECT_GT(changedInTheMiddle(seen, without), 40)
            << "the prop is not seen in the middle of the view";
    }
}

TEST_F(PropsScreenshot, TheMusicBoxPlaysWithItsDancerOn) {
    auto& box = *byId("elementos_puzzle/caja_de_musica").getComponent<game::CajaDeMusica>();
    standAndLook({-0.8f, 8.5f}, box.transform().position() + glm::vec3{0, 0.2f, 0});
    const Bitmap empty = frame();
    for (const auto& item : box.items)
        item->setActive(true);
    box.accion_general();
    engine.runFor(1.5, 1.0 / 60.0);
    ASSERT_TRUE(box.activada);
    const Bitmap playing = frame();
    // Half way up the dancer, where she stands out from the box's lid behind her.
    const glm::vec3 dancer = box.items[0]->transform().position() + glm::vec3{0, 0.05f, 0};
    EXPECT_GT(difference(empty, playing, pixelOf(dancer), 3), 0.2f)
        << "the dancer stands on the box";
    const float yaw = box.items[0]->transform().localEulerAngles().y;
    engine.runFor(1.0, 1.0 / 60.0);
    EXPECT_GT(std::abs(box.items[0]->transform().localEulerAngles().y - yaw), 1.0f)
        << "the dancer stands still while the box plays";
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

TEST_F(PropsScreenshot, TheCageDoorIsPulledOpen) {
    auto& mechanism =
        *byId("jaula/mecanismo_cuerda").getComponent<game::InteraccionCuerdaMecanismoJaula>();
    // The pulley hung as the mechanism hangs it: the rope runs from the garage door over it.
    mechanism.poleaColocada = true;
    for (const auto& piece : mechanism.poleaActivadaObjetos)
        piece->setActive(true);
    standAndLook({20.9f, 3.4f}, {21.4f, 1.1f, 6.3f});
    const Bitmap closed = frame();
    mechanism.AbrirJaula();
    engine.runFor(3.5, 1.0 / 60.0);
    const Bitmap open = frame();
    EXPECT_GT(changedInTheMiddle(closed, open), 400) << "the cage door stands where it stood";
    // For the eye: the garage door up with the rope along the wall, and the pulley.
    standAndLook({22.0f, 0.2f}, {18.0f, 2.0f, 4.0f});
    frame();
    standAndLook({21.1f, 5.0f}, {20.5f, 2.0f, 7.0f});
    frame();
}
