// The puzzle props stand where a player can use them: with every gate open, a walkable floor
// joined to the start lies near each one, close enough that the view ray (2.2 m from the eyes)
// reaches the prop. The shed's hatch is left out: it is reached by the tree's branch.
#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/Collider.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PuzzlePropsReachTest : public ::testing::Test {
protected:
    PuzzlePropsReachTest() {
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
        loaded = engine.scenes().loadScene("EscenaJuego");
        engine.runFrame(0.0);
    }

    game_test::GameProject project;
    engine::Engine engine{1};
    bool loaded = false;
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
        "elementos_puzzle/inestables/botella_guardilla",
        "elementos_puzzle/inestables/botella_sotano1",
        "elementos_puzzle/inestables/botella_sotano2",
        "elementos_puzzle/boton_jaula",
        "casa/puerta_principal/hoja",
    };
    for (const char* id : props) {
        SCOPED_TRACE(id);
        const engine::GameObject* prop = engine.scenes().findById(id);
        ASSERT_NE(prop, nullptr);
        const auto* col = prop->getComponent<engine::Collider>();
        ASSERT_NE(col, nullptr);
        const auto [lo, hi] = col->bounds();
        const glm::vec3 at = (lo + hi) * 0.5f;
        // The nearest floor within a stride or so, below or a little above the prop.
        const auto floor =
            graph->mesh().nearestPoint(at - glm::vec3(0, 1.0f, 0), {1.2f, 1.6f, 1.2f});
        ASSERT_TRUE(floor) << "no floor beside it";
        EXPECT_LT(glm::distance(*floor + glm::vec3(0, eyes, 0), at), reach) << "out of reach";
        const engine::NavPath path = graph->findPath(*start, *floor);
        EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << "no way to it from the start";
    }
}

} // namespace
