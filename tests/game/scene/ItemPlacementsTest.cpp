// The farm's item placements as a game uses them: a game keeps one placement of every item at
// random and hides the others, the keys of the locks a difficulty leaves out lie nowhere, and
// every placement rests on the shelf, table or floor under it.
#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzlesManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using game::ItemLocationBehaviour;
using game::PUZZLE_ITEM;
using game::PuzzlesManager;

class ItemPlacementsTest : public ::testing::Test {
protected:
    ItemPlacementsTest() {
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
    }

    // Loads the farm as a new game with the generator at `seed`.
    bool newGame(std::uint64_t seed) {
        engine.random().setSeed(seed);
        if (!engine.scenes().loadScene("EscenaJuego")) return false;
        engine.runFrame(0.0); // the scene wakes
        engine.runFrame(0.0); // and starts: the registry lays out the items
        world.step(0.02f);
        return PuzzlesManager::instance.get() != nullptr;
    }

    std::vector<ItemLocationBehaviour*> placements() {
        return engine.scenes().activeScene().findAll<ItemLocationBehaviour>(true);
    }
    // The active placements of each item, by their object's id.
    std::map<PUZZLE_ITEM, std::vector<std::string>> active() {
        std::map<PUZZLE_ITEM, std::vector<std::string>> out;
        for (ItemLocationBehaviour* p : placements())
            if (p->gameObject().activeInHierarchy())
                out[p->data.item].push_back(p->gameObject().id());
        return out;
    }
    static std::string name(PUZZLE_ITEM item) {
        const std::string* n =
            enumInfo(static_cast<PUZZLE_ITEM*>(nullptr)).nameOf(static_cast<std::int32_t>(item));
        return n ? *n : "?";
    }

    game_test::GameProject project;
    engine::Engine engine{1};
    engine::PhysicsWorld world;
    engine::LogCapture log{true};
};

// The items every game needs, whatever the difficulty: one placement each, the rest hidden.
const PUZZLE_ITEM kEveryGame[] = {PUZZLE_ITEM::LLAVE_VERDE,
                                  PUZZLE_ITEM::TABLON,
                                  PUZZLE_ITEM::SOPLETE,
                                  PUZZLE_ITEM::MARTILLO,
                                  PUZZLE_ITEM::CODIGO,
                                  PUZZLE_ITEM::TENAZA,
                                  PUZZLE_ITEM::PINZA,
                                  PUZZLE_ITEM::LLAVE_ROJA,
                                  PUZZLE_ITEM::LLAVE_CAJON_REVELADO,
                                  PUZZLE_ITEM::POLAROID,
                                  PUZZLE_ITEM::PIEZA_BAILARINA_1,
                                  PUZZLE_ITEM::PIEZA_BAILARINA_2,
                                  PUZZLE_ITEM::PIEZA_BAILARINA_3,
                                  PUZZLE_ITEM::CUERDA,
                                  PUZZLE_ITEM::LAXANTE,
                                  PUZZLE_ITEM::LLAVE_CAJON_VK,
                                  PUZZLE_ITEM::LLAVE_CORAZON};

TEST_F(ItemPlacementsTest, AGameKeepsOnePlacementOfEveryItemChosenByItsSeed) {
    std::map<std::uint64_t, std::map<PUZZLE_ITEM, std::vector<std::string>>> games;
    for (const std::uint64_t seed : {11u, 12u, 13u, 14u, 11u}) {
        ASSERT_TRUE(newGame(seed)) << "seed " << seed;
        auto kept = active();
        for (const PUZZLE_ITEM item : kEveryGame)
            EXPECT_EQ(kept[item].size(), 1u) << name(item) << " with seed " << seed;
        // The hidden variations are out of the game: out of the world and not selectable.
        int hidden = 0;
        for (ItemLocationBehaviour* p : placements())
            if (!p->gameObject().activeInHierarchy()) ++hidden;
        EXPECT_GE(hidden, 14) << "seed " << seed;
        if (games.count(seed)) {
            EXPECT_EQ(games[seed], kept) << "the same seed must lay the farm out the same way";
        }
        games[seed] = kept;
    }
    // Different seeds lay the items out differently (14 items with two or three placements).
    std::set<std::map<PUZZLE_ITEM, std::vector<std::string>>> layouts;
    for (const auto& [seed, kept] : games)
        layouts.insert(kept);
    EXPECT_GE(layouts.size(), 3u);
}

// The final door's extra locks by difficulty, as docs/LEVEL.md tells the designer: the key of a
// lock a game leaves out lies nowhere, the key of a lock it keeps lies in one place.
TEST_F(ItemPlacementsTest, TheKeysOfTheLocksADifficultyLeavesOutLieNowhere) {
    ASSERT_TRUE(newGame(5));
    PuzzlesManager& registry = *PuzzlesManager::instance.get();
    struct Case {
        int difficulty;
        bool extraLocks;
        bool blue, bolt, yellow; // the locks the game keeps
    };
    const Case cases[] = {
        {0, false, true, true, false},   {0, true, true, true, true},
        {1, false, false, false, false}, {1, true, true, false, false},
        {2, false, true, false, false},  {2, true, true, true, false},
        {3, false, true, true, false},   {3, true, true, true, true},
        {4, false, true, true, true},    {4, true, true, true, true},
    };
    for (const Case& c : cases) {
        registry.EnablePuzzles(PuzzlesManager::PuzzlesForGame(c.difficulty, c.extraLocks));
        auto kept = active();
        const std::string what = "difficulty " + std::to_string(c.difficulty) +
                                 (c.extraLocks ? " with" : " without") + " the extra locks";
        EXPECT_EQ(kept[PUZZLE_ITEM::LLAVE_AZUL].size(), c.blue ? 1u : 0u) << what;
        EXPECT_EQ(kept[PUZZLE_ITEM::LLAVE_REDONDA].size(), c.bolt ? 1u : 0u) << what;
        EXPECT_EQ(kept[PUZZLE_ITEM::LLAVE_AMARILLA].size(), c.yellow ? 1u : 0u) << what;
        // The red padlock hangs on the door in every game: its key lies in the safe.
        EXPECT_EQ(kept[PUZZLE_ITEM::LLAVE_ROJA].size(), 1u) << what;
    }
}

// Every placement, shown, rests on what is under it: a ray down from just above the item's
// underside meets a shelf, table, bed or floor within a centimetre or two of it.
TEST_F(ItemPlacementsTest, EveryPlacementRestsOnTheSurfaceUnderIt) {
    ASSERT_TRUE(newGame(1));
    int checked = 0;
    for (ItemLocationBehaviour* p : placements()) {
        engine::GameObject& item = p->gameObject();
        item.setActive(true);
        engine::Physics::syncTransforms();
        auto* body = item.getComponent<engine::Collider>();
        ASSERT_NE(body, nullptr) << item.name() << " has no collider to be taken by";
        const auto [low, high] = body->bounds();
        const glm::vec3 under{(low.x + high.x) / 2, low.y, (low.z + high.z) / 2};
        constexpr float above = 0.05f;
        float gap = 1e9f;
        std::string on;
        for (const engine::RaycastHit& hit :
             engine::Physics::raycastAll(under + glm::vec3(0, above, 0), {0, -1, 0}, 2.0f)) {
            if (hit.transform().isChildOf(item.transform())) continue; // the item itself
            gap = hit.distance - above;
            on = hit.collider->gameObject().name();
            break;
        }
        EXPECT_LT(gap, 0.02f) << item.id() << " floats " << gap << " m above " << on;
        EXPECT_GT(gap, -0.02f) << item.id() << " sinks " << -gap << " m into " << on;
        ++checked;
    }
    EXPECT_GE(checked, 34);
}

} // namespace
