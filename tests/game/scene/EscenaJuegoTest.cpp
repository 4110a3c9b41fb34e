// The game scene as a level: it loads, its floors carry the surface tags the footsteps read,
// the player's capsule can walk from the yard into the house and up the stairs, the wake-up
// rooms are places to stand, the heads-up display has every widget the game switches, and no
// component's data check finds anything missing.
#include "DesktopControls.h"
#include "LoadedGameScene.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavmeshCut.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiComponents.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"
#include "world/ContainerBehaviour.h"
#include "world/ShotgunEntranceBehaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

class EscenaJuegoTest : public game_test::LoadedGameScene {
protected:
    std::string surfaceBelow(glm::vec3 from) {
        auto hit = engine::Physics::raycast(from, {0, -1, 0}, 3.0f);
        return hit ? hit->collider->gameObject().tag() : "nothing";
    }
    // Walks the body's capsule at 3.5 m/s towards `target` (x, z) for up to `seconds`.
    glm::vec3 walkTo(glm::vec2 target, float seconds) {
        engine::GameObject* body = find("jugador");
        auto* cc = body->getComponent<engine::CharacterController>();
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            const glm::vec3 p = body->transform().position();
            glm::vec2 d = target - glm::vec2(p.x, p.z);
            if (glm::length(d) < 0.2f) break;
            d = glm::normalize(d) * 3.5f;
            cc->move(glm::vec3(d.x, -4.0f, d.y) / 60.0f);
            world.step(1.0f / 60.0f);
        }
        return body->transform().position();
    }
};

TEST_F(EscenaJuegoTest, NoComponentOfTheSceneWarnsAboutItsData) {
    ASSERT_TRUE(loaded);
    std::vector<std::string> warnings;
    engine.scenes().activeScene().forEachObject([&](engine::GameObject& g) {
        for (const auto& c : g.components())
            for (const std::string& w : c->validate())
                warnings.push_back(g.name() + "#" + c->type().name + ": " + w);
        return true;
    });
    EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
}

TEST_F(EscenaJuegoTest, FloorsCarryTheSurfaceTagsOfTheFootsteps) {
    ASSERT_TRUE(loaded);
    struct Case {
        glm::vec3 from;
        const char* tag;
    } cases[] = {
        {{5, 1, -8}, "grass"},   // the yard
        {{0, 1, -2}, "brick"},   // the path to the door
        {{-7, 1, -2}, "agua"},   // the pond
        {{0, 1, 3.2f}, "wood"},  // the porch
        {{-2, 1, 9}, "wood"},    // the hall
        {{3, 1, 12}, "brick"},   // the bathroom
        {{0, 1, 5.2f}, "creak"}, // the creaking board inside the door
        {{-5.2f, 2.9f, 8.5f}, "Escalera"},
        {{-3.7f, 4, 12.5f}, "creak"},   // inside the first bedroom's door
        {{2, 4, 6}, "wood"},            // a bedroom upstairs
        {{-1.5f, -2, 9}, "concrete"},   // the cellar
        {{14.2f, 1, 6.5f}, "concrete"}, // the garage
        {{-2, 1, 26}, "concrete"},      // the laboratory
        {{12, 1, -28}, "metal"},        // the bunker's steel floor
        {{-19.5f, 1, 9}, "hay"},        // the barn's straw
        {{-25, 1, 5}, "dirt"},          // the pig's pen
        {{15, 1, 18}, "wood"},          // the workshop's planks
        {{12, 1, -3}, "dirt"},          // the track to the parking place
        {{33, 1, -10}, "concrete"},     // the road
    };
    for (const Case& c : cases)
        EXPECT_EQ(surfaceBelow(c.from), c.tag) << c.from.x << "," << c.from.y << "," << c.from.z;
}

TEST_F(EscenaJuegoTest, TheLockedFrontDoorStopsTheBodyOpenedItWalksInAndUpTheStairs) {
    ASSERT_TRUE(loaded);
    engine.runFrame(1.0 / 60.0); // the doors take their starting pose
    glm::vec3 p = walkTo({0, 2}, 5);
    p = walkTo({0, 6}, 2);
    EXPECT_LT(p.z, 4.0f) << "walked through the locked front door";
    engine::GameObject* leaf = find("casa/puerta_principal/hoja");
    ASSERT_NE(leaf, nullptr);
    auto* door = leaf->getComponent<game::ContainerBehaviour>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->state, game::ContainerBehaviour::containerState::CLOSED_WITH_KEY);
    // Once the way in is made (here the climb through the window) the door opens like any other.
    auto* pane =
        find("elementos_puzzle/puerta_escopeta")->getComponent<game::ShotgunDoorEntrance>();
    ASSERT_NE(pane, nullptr);
    pane->OnForceOpenDoor();
    door->closedInside = false;
    door->accion_comun_con_enemigo(false, false);
    for (int i = 0; i < 90; ++i)
        engine.runFrame(1.0 / 60.0);
    p = walkTo({0, 6}, 3); // through the doorway
    EXPECT_GT(p.z, 5.5f) << "stopped at the front wall";
    p = walkTo({-5.2f, 5.5f}, 4);
    p = walkTo({-5.2f, 12.0f}, 6); // up the stairs to the corridor
    EXPECT_GT(p.y, 3.5f) << "did not climb the stairs, at " << p.x << "," << p.y << "," << p.z;
    EXPECT_GT(p.z, 11.0f);
}

// The scene file stores layer numbers; the project file names them, and the game's code asks
// for the names.
TEST_F(EscenaJuegoTest, ObjectsAreOnTheLayersTheProjectFileNames) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* id;
        const char* layer;
    };
    const Case cases[] = {
        {"patio/suelo", "PisoAgente"},
        {"casa/estructura/techo_planta_baja", "Techo"},
        {"jugador", "Player"},
        {"ui_canvas", "HUD"},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = find(c.id);
        ASSERT_NE(object, nullptr) << c.id;
        EXPECT_EQ(engine::Layers::layerToName(object->layer()), c.layer) << c.id;
    }
}

TEST_F(EscenaJuegoTest, TheKitchenTableIsACeilingForACrouchingPlayer) {
    ASSERT_TRUE(loaded);
    const engine::LayerMask techo = engine::LayerMask::getMask({"Techo"});
    auto under = engine::Physics::raycast({3.8f, 0.3f, 6.5f}, {0, 1, 0}, 1.5f, {techo});
    ASSERT_TRUE(under);
    EXPECT_EQ(under->collider->gameObject().name(), "MesaCocina");
    // In the open hall nothing is within reach above.
    EXPECT_FALSE(engine::Physics::raycast({-2, 0.3f, 9}, {0, 1, 0}, 1.5f, {techo}));
}

TEST_F(EscenaJuegoTest, WakeUpRoomsAreDistinctPlacesToStandInsideTheHouse) {
    ASSERT_TRUE(loaded);
    const char* rooms[] = {"habitacion_despertar1", "habitacion_despertar2",
                           "habitacion_despertar3"};
    std::vector<glm::vec3> seen;
    for (const char* r : rooms) {
        engine::GameObject* g = find(r);
        ASSERT_NE(g, nullptr) << r;
        const glm::vec3 p = g->transform().position();
        EXPECT_TRUE(p.x > -6 && p.x < 6 && p.z > 4 && p.z < 14) << r << " is outside the house";
        auto floor = engine::Physics::raycast(p, {0, -1, 0}, 1.5f);
        ASSERT_TRUE(floor) << r << " has no floor below";
        // The standing capsule fits: nothing solid around the body above its feet.
        EXPECT_TRUE(engine::Physics::overlapSphere(p + glm::vec3(0, 0.2f, 0), 0.3f).empty()) << r;
        for (const glm::vec3& q : seen)
            EXPECT_GT(glm::distance(p, q), 2.0f) << r << " is in the same room as another";
        seen.push_back(p);
    }
}

TEST_F(EscenaJuegoTest, TheCharactersCanWalkFromTheYardToEveryRoom) {
    ASSERT_TRUE(loaded);
    engine::NavGraph* graph = engine::NavGraph::active();
    ASSERT_NE(graph, nullptr);
    const glm::vec3 yard{0, 0.1f, -6};
    // While the front door is locked its path cut keeps the characters' paths out of it.
    engine::GameObject* cutObject = find("elementos_puzzle/corte_puerta_principal");
    ASSERT_NE(cutObject, nullptr);
    auto* cut = cutObject->getComponent<engine::NavmeshCut>();
    ASSERT_NE(cut, nullptr);
    const engine::NavPath around = graph->findPath(yard, {2.2f, 0.1f, 6.5f});
    for (const glm::vec3& corner : around.corners)
        EXPECT_FALSE(std::abs(corner.x) < 0.6f && std::abs(corner.z - 4.0f) < 0.4f)
            << "a path through the locked front door";
    // Once the house is entered the door unlocks and its cut goes.
    cut->setEnabled(false);
    cut->refresh();
    struct Case {
        const char* room;
        glm::vec3 at;
    } cases[] = {
        {"kitchen, by its hall door", {2.2f, 0.1f, 6.5f}},
        {"bathroom", {3.0f, 0.1f, 12.5f}},
        {"bedroom 1", {-2.0f, 3.1f, 9.0f}},
        {"bedroom 2", {3.5f, 3.1f, 6.5f}},
        {"bedroom 3", {3.0f, 3.1f, 11.5f}},
    };
    for (const Case& c : cases) {
        const engine::NavPath path = graph->findPath(yard, c.at);
        EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << c.room;
        ASSERT_FALSE(path.corners.empty()) << c.room;
        EXPECT_LT(glm::distance(path.corners.back(), c.at), 0.3f) << c.room;
    }
    // The kitchen is reached through its own door, not round by the bathroom.
    const engine::NavPath kitchen = graph->findPath(yard, {2.2f, 0.1f, 6.5f});
    EXPECT_LT(kitchen.length(), 16.0f);
}

TEST_F(EscenaJuegoTest, TheDisplayHasEveryWidgetTheGameSwitches) {
    ASSERT_TRUE(loaded);
    const char* widgets[] = {
        "ui_canvas/sangre",
        "ui_canvas/sangre_estatica",
        "ui_canvas/parpado",
        "ui_canvas/joystick",
        "ui_canvas/mando",
        "ui_canvas/agacharse",
        "ui_canvas/disparar",
        "ui_canvas/esconderse",
        "ui_canvas/hora",
        "ui_canvas/game_over",
        "ui_canvas/desvanecer",
        "ui_canvas/pantalla_negra",
        "ui_canvas/dejar_caer",
        "ui_canvas/mano",
        "ui_canvas/configuracion",
        "ui_canvas/hints",
        "ui_canvas/custom_hint",
        "ui_canvas/location_booster",
        "ui_canvas/cartel_configuracion",
        "ui_canvas/punto",
        "ui_canvas/cartel_fin",
        "ui_canvas/snapshot_button",
        "ui_canvas/cartel_fin2",
        "ui_canvas/end_buttons",
        "ui_canvas/cartel_fin3",
        "ui_canvas/cartel_fin4",
        "ui_canvas/fade_in_out_panel",
        "ui_canvas/zona_arrastre",
        "ui_canvas/mensaje",
        "ui_canvas/subtitulo",
        "ui_canvas/reanudar",
        "ui_canvas/volver_menu",
        "ui_canvas/aceptar",
        "ui_canvas/rechazar",
    };
    for (const char* w : widgets) {
        engine::GameObject* g = find(w);
        ASSERT_NE(g, nullptr) << w;
        EXPECT_NE(g->getComponent<engine::RectTransform>(), nullptr) << w;
    }
    // Overlays and windows wait hidden; the controls are on screen.
    for (const char* hidden : {"ui_canvas/sangre", "ui_canvas/ventana_pausa",
                               "ui_canvas/ventana_vida_extra", "ui_canvas/mensaje"})
        EXPECT_FALSE(find(hidden)->activeSelf()) << hidden;
    EXPECT_TRUE(find("ui_canvas/joystick")->activeInHierarchy());
}

} // namespace
