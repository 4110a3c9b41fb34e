// Pictures of the hands in the game scene, as a player sees them: the kitchen drawer selected
// (its action icon and name beside the crosshair), the key in hand (its hand model over the
// view), and the padlocked drawer opened with it. Each is checked by regions against the same
// view without the thing shown. Runs under Xvfb when there is no display; with
// VORHASK_SAVE_PICTURES set to a folder the pictures are saved there.
#include "GameScenePictures.h"
// (The GL driver's leak suppressions come with the display's picture test in this program.)

#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiComponents.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"
#include "player/Cartera.h"
#include "player/Controlador.h"
#include "player/Jugador.h"
#include "player/Vista.h"
#include "puzzles/PuzzlesManager.h"
#include "ui/SimpleCamController.h"
#include "world/ContainerBehaviour.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using engine::Bitmap;
using engine::Color;

class HandsScreenshot : public game_test::GameScenePictures {
protected:
    void SetUp() override {
        GameScenePictures::SetUp();
        if (HasFatalFailure()) return;
        player = game::Jugador::find();
        look = game::SimpleCamController::instance.get();
        ASSERT_TRUE(player && look && game::Vista::vista && game::Controlador::controlador);
    }
    engine::GameObject& byId(const char* id) {
        engine::GameObject* g = engine.scenes().findById(id);
        EXPECT_NE(g, nullptr) << id;
        return *g;
    }
    // Stands the player at `feet` (x, z) and turns the view onto `target`.
    void standAndLook(glm::vec2 feet, const glm::vec3& target) {
        player->transform().setPosition({feet.x, 0.93f, feet.y});
        engine.runFor(0.2, 1.0 / 60.0);
        const glm::vec3 eye = look->transform().position();
        const glm::vec3 d = target - eye;
        look->desiredX = glm::degrees(std::atan2(d.x, d.z));
        look->desiredY = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2{d.x, d.z})));
        engine.runFor(1.0, 1.0 / 60.0);
    }
    void hand() {
        ASSERT_TRUE(
            game::DesktopControls::click(byId("ui_canvas/mano").getComponent<engine::Button>()));
    }
    Bitmap shot() {
        engine.runFrame(1.0 / 60.0);
        return frame();
    }

    game::Jugador* player = nullptr;
    game::SimpleCamController* look = nullptr;
};

TEST_F(HandsScreenshot, ADrawerSelectedAKeyInHandAndALockOpened) {
    const glm::vec2 actionIcon{960, 540 - 70};
    engine::GameObject& drawer = byId("casa_elementos/cajon_cocina/caja");
    standAndLook({2.1f, 7.7f}, drawer.transform().position());
    ASSERT_EQ(game::Vista::vista->elemento_en_vista.get(),
              drawer.getComponent<game::ContainerBehaviour>());
    const Bitmap selected = shot();
    EXPECT_TRUE(byId("ui_canvas/puntero").activeSelf()) << "the name beside the crosshair";
    byId("ui_canvas/accion").getComponent<engine::Image>()->setEnabled(false);
    const Bitmap noIcon = frame();
    EXPECT_GT(brightness(at(selected, actionIcon, 3)), brightness(at(noIcon, actionIcon, 3)) + 0.1f)
        << "the take icon under the crosshair";

    hand();
    engine.runFor(0.8, 1.0 / 60.0);
    engine::GameObject& key = byId("casa_elementos/llave_camara");
    standAndLook({2.1f, 7.7f}, key.transform().position());
    hand();
    engine.runFor(0.6, 1.0 / 60.0);
    ASSERT_TRUE(game::Cartera::cartera->contiene_objeto());
    const Bitmap inHand = shot();
    const glm::vec2 handModel{1296, 260}; // lower right of the view, where the model sits
    byId("camara_rig/manos/llavecamera").setActive(false);
    const Bitmap emptyHand = shot();
    const Color a = at(inHand, handModel, 4), b = at(emptyHand, handModel, 4);
    // At night the grey key differs from the lamp-lit wood behind it more in colour than in
    // brightness.
    const float difference = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    EXPECT_GT(difference, 0.06f) << "the key's hand model shows";
    byId("camara_rig/manos/llavecamera").setActive(true);

    engine::GameObject& padlock = byId("casa_elementos/candado_revelado/cuerpo");
    standAndLook({5.0f, 7.7f}, padlock.transform().position());
    const Bitmap locked = shot();
    hand();
    engine.runFor(1.0, 1.0 / 60.0);
    EXPECT_TRUE(
        game::PuzzlesManager::instance->IsCompleted(game::PUZZLE_TYPE::ACCESO_CAJON_REVELADO));
    const Bitmap opened = shot();
    // the drawer slid out towards the player: the lower middle of the view changed
    const Color before = at(locked, {960, 300}, 10), after = at(opened, {960, 300}, 10);
    EXPECT_GT(std::abs(brightness(before) - brightness(after)), 0.01f) << "the drawer opened";
}

} // namespace
