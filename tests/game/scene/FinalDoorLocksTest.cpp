// The cellar's final door as each game sets it up: exactly as many of its locks hang there as
// the door needs on that difficulty and option, each where the view ray finds it, each with its
// key somewhere in the farm; the vise's box holds the blue key only when the blue padlock is on.
#include "LoadedGameScene.h"
#include "engine/physics/Collider.h"
#include "game/LockCounts.h"
#include "player/Cartera.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzlesManager.h"
#include "story/AmeliaDoor.h"
#include "world/CajaDeMadera.h"
#include "world/Morza.h"
#include "world/TrabasPuertaFinal.h"

#include <glm/geometric.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

using game::PUZZLE_ITEM;
using game::PuzzlesManager;

class FinalDoorLocksTest : public game_test::LoadedGameScene {
protected:
    // The scene's second frame: its objects have started (the registry laid out this game).
    void SetUp() override { engine.runFrame(0.0); }

    // The door's locks shown in this game, by their object's id.
    std::vector<game::TrabaPuertaFinal*> shownLocks() {
        std::vector<game::TrabaPuertaFinal*> out;
        for (auto* lock : engine.scenes().activeScene().findAll<game::TrabaPuertaFinal>(true))
            if (lock->gameObject().activeInHierarchy()) out.push_back(lock);
        return out;
    }
    // The item each lock of the door is opened with.
    static PUZZLE_ITEM keyOf(const game::TrabaPuertaFinal& lock) {
        if (dynamic_cast<const game::TrabaLlaveRoja*>(&lock)) return PUZZLE_ITEM::LLAVE_ROJA;
        if (dynamic_cast<const game::TrabaLlaveAzul*>(&lock)) return PUZZLE_ITEM::LLAVE_AZUL;
        if (dynamic_cast<const game::TrabaCerrojo*>(&lock)) return PUZZLE_ITEM::LLAVE_REDONDA;
        return PUZZLE_ITEM::LLAVE_AMARILLA;
    }
    int shownPlacementsOf(PUZZLE_ITEM item) {
        int n = 0;
        for (auto* p : engine.scenes().activeScene().findAll<game::ItemLocationBehaviour>(true))
            if (p->data.item == item && p->gameObject().activeInHierarchy()) ++n;
        return n;
    }
};

TEST_F(FinalDoorLocksTest, EachGameHangsExactlyTheLocksTheDoorNeedsWithTheirKeysInTheFarm) {
    ASSERT_TRUE(loaded);
    PuzzlesManager* registry = PuzzlesManager::instance.get();
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(game::AmeliaDoor::puertaFinal.get(), nullptr);
    engine::GameObject& door = game::AmeliaDoor::puertaFinal->gameObject();
    EXPECT_EQ(door.id(), "sotano/puerta_final") << "one final door, the cellar's";
    // The registry's three extra locks are the door's own.
    for (engine::GameObject* extra :
         {registry->candado_azul.get(), registry->cerradura_cerrojo.get(),
          registry->cerradura_amarilla.get()}) {
        ASSERT_NE(extra, nullptr);
        EXPECT_TRUE(extra->transform().isChildOf(door.transform())) << extra->id();
    }
    for (int difficulty = 0; difficulty <= 4; ++difficulty) {
        for (bool extraLocks : {false, true}) {
            const std::string what = "difficulty " + std::to_string(difficulty) +
                                     (extraLocks ? " with" : " without") + " the extra locks";
            registry->EnablePuzzles(PuzzlesManager::PuzzlesForGame(difficulty, extraLocks));
            const auto locks = shownLocks();
            EXPECT_EQ(static_cast<int>(locks.size()),
                      game::GetLockCounts(difficulty, extraLocks).neededAtDoor)
                << what;
            for (const game::TrabaPuertaFinal* lock : locks)
                EXPECT_EQ(shownPlacementsOf(keyOf(*lock)), 1)
                    << what << ": the key of " << lock->gameObject().id();
        }
    }
}

// From where the player stands in the cellar, the view ray meets each lock before the door.
TEST_F(FinalDoorLocksTest, TheViewRayFindsEveryLockOnTheCellarSide) {
    ASSERT_TRUE(loaded);
    PuzzlesManager::instance->EnablePuzzles(PuzzlesManager::PuzzlesForGame(4, true));
    engine::Physics::syncTransforms();
    const auto locks = shownLocks();
    ASSERT_EQ(locks.size(), 4u);
    const engine::LayerMask mask = engine::LayerMask::getMask(
        {"Estatico", "Elemento", "ElementoConColision", "Police", "Scientist", "Rebecca"});
    for (game::TrabaPuertaFinal* lock : locks) {
        const glm::vec3 at = lock->transform().position();
        const glm::vec3 eye{at.x - 1.0f, -1.45f, at.z}; // a metre into the cellar, at eye height
        const auto hit =
            engine::Physics::raycast(eye, glm::normalize(at - eye), 2.0f, {mask, false});
        ASSERT_TRUE(hit.has_value()) << lock->gameObject().id();
        EXPECT_EQ(&hit->collider->gameObject(), &lock->gameObject()) << lock->gameObject().id();
    }
}

// The vise's box is the blue key's hiding place only in the games that hang the blue padlock.
TEST_F(FinalDoorLocksTest, TheVisesBoxHoldsTheBlueKeyOnlyWhenTheBluePadlockIsOn) {
    struct Case {
        int difficulty;
        bool extraLocks, keyShown;
    };
    // Facil without the extra locks leaves the blue padlock off; Normal always hangs it.
    for (const Case c : {Case{1, false, false}, Case{2, false, true}}) {
        ASSERT_TRUE(engine.scenes().loadScene("EscenaJuego"));
        engine.runFrame(0.0);
        engine.runFrame(0.0);
        PuzzlesManager::instance->EnablePuzzles(
            PuzzlesManager::PuzzlesForGame(c.difficulty, c.extraLocks));
        auto* vise = find("elementos_puzzle/tornillo_banco/morza")->getComponent<game::Morza>();
        auto* box = find("elementos_puzzle/cajon_taller/caja_de_madera")
                        ->getComponent<game::CajaDeMadera>();
        engine::GameObject* key = find("elementos_puzzle/tornillo_banco/llave_azul");
        ASSERT_TRUE(vise && box && key);
        EXPECT_EQ(vise->LlaveAzulEnJuego(), c.keyShown) << "difficulty " << c.difficulty;
        game::Cartera::cartera->objeto_en_mano = engine::Ref<game::Objeto>(box);
        vise->accion_general(); // the box goes in
        vise->accion_general(); // and is crushed
        EXPECT_FALSE(vise->caja_colocada);
        EXPECT_EQ(key->activeSelf(), c.keyShown) << "difficulty " << c.difficulty;
    }
}

} // namespace
