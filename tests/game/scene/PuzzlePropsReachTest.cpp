// The puzzle props stand where a player can use them: with every gate open, a walkable floor
// joined to the start lies near each one, close enough that the view ray (2.2 m from the eyes)
// reaches the prop, with nothing solid in between. The shed's hatch is left out: it is reached by
// the tree's branch.
#include "DesktopControls.h"
#include "LoadedGameScene.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class PuzzlePropsReachTest : public game_test::LoadedGameScene {
protected:
};

TEST_F(PuzzlePropsReachTest, EveryPropIsWithinReachOfAFloorJoinedToTheStart) {
    ASSERT_TRUE(loaded);
    engine::NavGraph* graph = engine::NavGraph::active();
    ASSERT_NE(graph, nullptr);
    graph->mesh().setBlockers({}); // every gate open
    const engine::GameObject* inicio = engine.scenes().findById("inicio");
    ASSERT_NE(inicio, nullptr);
    const auto start = graph->mesh().nearestPoint(
        inicio->transform().position() - glm::vec3(0, 1, 0), {0.6f, 1.2f, 0.6f});
    ASSERT_TRUE(start);
    constexpr float eyes = 1.6f, reach = 2.2f;
    const engine::LayerMask viewLayers = engine::LayerMask::getMask(
        {"Estatico", "Elemento", "ElementoConColision", "Police", "Scientist", "Rebecca"});
    const char* props[] = {
        "elementos_puzzle/mesa_manualidades",
        "elementos_puzzle/tornillo_banco/morza",
        "elementos_puzzle/cajon_taller/cajon",
        "elementos_puzzle/caja_fusibles/caja",
        "elementos_puzzle/puerta_bunker/panel",
        "elementos_puzzle/puerta_bunker/clavo1a",
        "elementos_puzzle/puerta_bunker/clavo1b",
        "elementos_puzzle/puerta_bunker/clavo2a",
        "elementos_puzzle/puerta_bunker/clavo2b",
        "elementos_puzzle/puerta_bunker/hoja",
        "elementos_puzzle/puerta_laboratorio/cierre",
        "elementos_puzzle/calefon",
        "elementos_puzzle/ventana_tapiada",
        "elementos_puzzle/estaca",
        "elementos_puzzle/pasadizo/agujero",
        "elementos_puzzle/pasadizo/cortador",
        "elementos_puzzle/boton_jaula",
        "casa/puerta_principal/hoja",
        "elementos_puzzle/espejo_caja_fuerte/espejo",
    };
    for (const char* id : props) {
        SCOPED_TRACE(id);
        const engine::GameObject* prop = engine.scenes().findById(id);
        ASSERT_NE(prop, nullptr);
        const auto* col = prop->getComponent<engine::Collider>();
        ASSERT_NE(col, nullptr);
        const auto [lo, hi] = col->bounds();
        const glm::vec3 at = (lo + hi) * 0.5f;
        // A player walks up to it from some side: a floor point around it, joined to the start,
        // from whose eyes the view ray reaches the prop with nothing solid in between.
        bool usable = false;
        std::string blocker = "no floor around it";
        for (float r : {0.7f, 1.1f, 1.5f})
            for (int k = 0; k < 12 && !usable; ++k) {
                const float a = glm::radians(30.0f * static_cast<float>(k));
                const glm::vec3 around = at + glm::vec3(r * std::cos(a), -1.0f, r * std::sin(a));
                const auto floor = graph->mesh().nearestPoint(around, {0.25f, 1.6f, 0.25f});
                if (!floor) continue;
                const glm::vec3 eye = *floor + glm::vec3(0, eyes, 0);
                if (glm::distance(eye, at) >= reach) continue;
                const auto hit =
                    engine::Physics::raycast(eye, at - eye, reach, {viewLayers, false});
                if (!hit) continue;
                bool itself = false;
                for (const engine::Transform* t = &hit->collider->transform(); t && !itself;
                     t = t->parent())
                    itself = t == &prop->transform();
                if (!itself) {
                    blocker = "hidden behind " + hit->collider->gameObject().name();
                    continue;
                }
                usable = graph->findPath(*start, *floor).status == engine::NavPathStatus::Complete;
                if (!usable) blocker = "no way to it from the start";
            }
        EXPECT_TRUE(usable) << blocker;
    }
    // The unstable bottles fall when the player brushes their trigger: a floor joined to the
    // start lies under each trigger, low enough for the player's body to reach into it.
    for (const char* id : {"elementos_puzzle/inestables/botella_guardilla",
                           "elementos_puzzle/inestables/botella_sotano1",
                           "elementos_puzzle/inestables/botella_sotano2"}) {
        SCOPED_TRACE(id);
        const engine::GameObject* bottle = engine.scenes().findById(id);
        ASSERT_NE(bottle, nullptr);
        const engine::Collider* trigger = nullptr;
        for (const auto* c : bottle->getComponents<engine::Collider>())
            if (c->isTrigger()) trigger = c;
        ASSERT_NE(trigger, nullptr);
        const auto [lo, hi] = trigger->bounds();
        const glm::vec3 middle = (lo + hi) * 0.5f;
        const auto floor = graph->mesh().nearestPoint(
            {middle.x, lo.y - 0.8f, middle.z}, {(hi.x - lo.x) * 0.5f, 0.8f, (hi.z - lo.z) * 0.5f});
        ASSERT_TRUE(floor) << "no floor under its trigger";
        EXPECT_LT(lo.y - floor->y, 1.5f) << "the trigger hangs above the player's head";
        EXPECT_EQ(graph->findPath(*start, *floor).status, engine::NavPathStatus::Complete);
    }
}

} // namespace
