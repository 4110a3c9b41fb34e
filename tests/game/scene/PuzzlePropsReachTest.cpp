// The puzzle props stand where a player can use them: with every gate open, a walkable floor
// joined to the start lies near each one, close enough that the view ray (2.2 m from the eyes)
// reaches the prop, with nothing solid in between. The shed's hatch is left out: it is reached by
// the tree's branch.
#include "DesktopControls.h"
#include "LoadedGameScene.h"
#include "WithinReach.h"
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
        EXPECT_EQ(game_test::whyOutOfReach(*graph, *start, *prop, {0.7f, 1.1f, 1.5f}), "");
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
