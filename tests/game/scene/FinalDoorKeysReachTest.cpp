// The keys of the final door's locks lie where a player can take them: every placement of the
// red, blue, bolt and yellow keys, and the blue key the vise's box holds, has walkable floor
// joined to the start around it, close enough that the view ray (2.2 m from the eyes) meets the
// key itself with nothing solid in between. The red key's safe stands open, as it does once the
// mirror is broken and the code entered.
#include "LoadedGameScene.h"
#include "WithinReach.h"
#include "engine/nav/NavGraph.h"
#include "puzzles/ItemLocationBehaviour.h"

#include <vector>

namespace {

using game::PUZZLE_ITEM;

class FinalDoorKeysReachTest : public game_test::LoadedGameScene {};

TEST_F(FinalDoorKeysReachTest, EveryKeyOfTheDoorsLocksCanBeTakenFromAFloorJoinedToTheStart) {
    ASSERT_TRUE(loaded);
    engine::NavGraph* graph = engine::NavGraph::active();
    ASSERT_NE(graph, nullptr);
    graph->mesh().setBlockers({}); // every gate open
    const engine::GameObject* inicio = find("inicio");
    ASSERT_NE(inicio, nullptr);
    const auto start = graph->mesh().nearestPoint(
        inicio->transform().position() - glm::vec3(0, 1, 0), {0.6f, 1.2f, 0.6f});
    ASSERT_TRUE(start);
    for (const char* opened : {"elementos_puzzle/espejo_caja_fuerte/espejo",
                               "elementos_puzzle/espejo_caja_fuerte/puerta"}) {
        engine::GameObject* g = find(opened);
        ASSERT_NE(g, nullptr) << opened;
        g->setActive(false);
    }
    std::vector<engine::GameObject*> keys;
    for (auto* p : engine.scenes().activeScene().findAll<game::ItemLocationBehaviour>(true))
        if (p->data.item == PUZZLE_ITEM::LLAVE_ROJA || p->data.item == PUZZLE_ITEM::LLAVE_AZUL ||
            p->data.item == PUZZLE_ITEM::LLAVE_REDONDA ||
            p->data.item == PUZZLE_ITEM::LLAVE_AMARILLA)
            keys.push_back(&p->gameObject());
    keys.push_back(find("elementos_puzzle/tornillo_banco/llave_azul"));
    ASSERT_EQ(keys.size(), 8u) << "two placements of each key, the vise's blue key";
    for (engine::GameObject* key : keys) {
        ASSERT_NE(key, nullptr);
        key->setActive(true);
    }
    engine::Physics::syncTransforms();

    for (engine::GameObject* key : keys) {
        SCOPED_TRACE(key->id());
        EXPECT_EQ(game_test::whyOutOfReach(*graph, *start, *key, {0.5f, 0.9f, 1.3f}), "");
    }
}

} // namespace
