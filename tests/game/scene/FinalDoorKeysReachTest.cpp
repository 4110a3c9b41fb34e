// The keys of the final door's locks lie where a player can take them: every placement of the
// red, blue, bolt and yellow keys, and the blue key the vise's box holds, has walkable floor
// joined to the start around it, close enough that the view ray (2.2 m from the eyes) meets the
// key itself with nothing solid in between. The red key's safe stands open, as it does once the
// mirror is broken and the code entered.
#include "LoadedGameScene.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/Collider.h"
#include "puzzles/ItemLocationBehaviour.h"

#include <cmath>
#include <string>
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

    constexpr float eyes = 1.6f, reach = 2.2f;
    const engine::LayerMask viewLayers = engine::LayerMask::getMask(
        {"Estatico", "Elemento", "ElementoConColision", "Police", "Scientist", "Rebecca"});
    for (engine::GameObject* key : keys) {
        SCOPED_TRACE(key->id());
        const auto* col = key->getComponent<engine::Collider>();
        ASSERT_NE(col, nullptr);
        const auto [lo, hi] = col->bounds();
        const glm::vec3 at = (lo + hi) * 0.5f;
        bool takeable = false;
        std::string blocker = "no floor around it";
        for (float r : {0.5f, 0.9f, 1.3f})
            for (int k = 0; k < 12 && !takeable; ++k) {
                const float a = glm::radians(30.0f * static_cast<float>(k));
                const glm::vec3 around = at + glm::vec3(r * std::cos(a), -1.0f, r * std::sin(a));
                const auto floor = graph->mesh().nearestPoint(around, {0.25f, 1.6f, 0.25f});
                if (!floor) continue;
                const glm::vec3 eye = *floor + glm::vec3(0, eyes, 0);
                if (glm::distance(eye, at) >= reach) continue;
                const auto hit =
                    engine::Physics::raycast(eye, at - eye, reach, {viewLayers, false});
                if (!hit) continue;
                if (&hit->collider->gameObject() != key) {
                    blocker = "hidden behind " + hit->collider->gameObject().name();
                    continue;
                }
                takeable =
                    graph->findPath(*start, *floor).status == engine::NavPathStatus::Complete;
                if (!takeable) blocker = "no way to it from the start";
            }
        EXPECT_TRUE(takeable) << blocker;
    }
}

} // namespace
