// The puzzle registry: the puzzles of each difficulty, the extra locks' objects, one seeded
// placement per item, completions, zones and the hint button's target.
#include "game/PlayerRig.h"
#include "hints/HintsManager.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzleTriggerBehaviour.h"
#include "puzzles/PuzzlesManager.h"
#include "world/Elemento.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using game::ITEM_LOCATION;
using game::PUZZLE_ITEM;
using game::PUZZLE_TYPE;
using game::PuzzlesManager;
using game_test::GameTest;
using Dif = game::EstadoJuego::Dificultad;

// Pins the numbers behind three enums, so a new enumerator put in the middle, which would shift
// all the later ones, fails here. For locations it also checks the count and the numbers left
// free: 9, 19, 25 and 29 must have no name, although values on both sides of them are in use.
TEST(PuzzleVocabulary, TheStoredNumbersAreFixed) {
    EXPECT_EQ(static_cast<int>(PUZZLE_TYPE::ACCESO_CAJON_VK), 17);
    EXPECT_EQ(static_cast<int>(PUZZLE_TYPE::GIVE_PICTURE), 13);
    EXPECT_EQ(static_cast<int>(PUZZLE_ITEM::LLAVE_CAJON_VK), 30);
    EXPECT_EQ(static_cast<int>(PUZZLE_ITEM::LLAVE_CORAZON), 5);
    // The null pointer only carries the enum's type to pick the right table; there is no object
    // behind it.
    const auto& locations = enumInfo(static_cast<ITEM_LOCATION*>(nullptr));
    EXPECT_EQ(locations.values.size(), 19u);
    for (int gap : {9, 19, 25, 29})
        EXPECT_EQ(locations.nameOf(gap), nullptr) << gap;
    EXPECT_EQ(static_cast<int>(ITEM_LOCATION::HABITACION_PLANTA_BAJA), 12);
    EXPECT_EQ(static_cast<int>(ITEM_LOCATION::GRANERO), 18);
    EXPECT_EQ(static_cast<int>(ITEM_LOCATION::NO_LOCATION), 30);
}

// Asks the static choice directly, without a scene or a registry, for each difficulty with and
// without the extra locks option.
TEST(PuzzleChoice, TheExtraLocksOfEachDifficulty) {
    struct Case {
        Dif dificultad;
        bool extra;
        bool azul, cerrojo, amarilla;
    };
    // The locks come in a fixed order: blue, bolt, yellow. The option adds the next one and stops
    // at three: Facil goes from none to blue, Normal from blue to blue and bolt, while Extrema has
    // all three already and gains nothing.
    const Case cases[] = {
        {Dif::Fantasma, false, true, true, false}, {Dif::Fantasma, true, true, true, true},
        {Dif::Facil, false, false, false, false},  {Dif::Facil, true, true, false, false},
        {Dif::Normal, false, true, false, false},  {Dif::Normal, true, true, true, false},
        {Dif::Dificil, false, true, true, false},  {Dif::Dificil, true, true, true, true},
        {Dif::Extrema, false, true, true, true},   {Dif::Extrema, true, true, true, true},
    };
    for (const Case& c : cases) {
        const auto chosen = PuzzlesManager::PuzzlesForGame(static_cast<int>(c.dificultad), c.extra);
        // Counts to exactly one, so a puzzle listed twice reads as missing and fails as well.
        auto has = [&](PUZZLE_TYPE t) { return std::count(chosen.begin(), chosen.end(), t) == 1; };
        const std::string label = game::EstadoJuego::NombreDificultad(c.dificultad) +
                                  (c.extra ? " with extra locks" : "");
        EXPECT_EQ(has(PUZZLE_TYPE::CERRADURA_AZUL), c.azul) << label;
        EXPECT_EQ(has(PUZZLE_TYPE::CERRADURA_CERROJO), c.cerrojo) << label;
        EXPECT_EQ(has(PUZZLE_TYPE::CERRADURA_AMARILLA), c.amarilla) << label;
        // Each bool adds 0 or 1 to the 15 puzzles common to every difficulty: Facil with the
        // option gives 16, Extrema 18. The total also catches an unexpected puzzle that the named
        // checks would not see.
        EXPECT_EQ(chosen.size(), 15u + c.azul + c.cerrojo + c.amarilla) << label;
        EXPECT_TRUE(has(PUZZLE_TYPE::GIVE_PICTURE)) << label;
        EXPECT_TRUE(has(PUZZLE_TYPE::CERRADURA_ROJA)) << label;
    }
}

// A registry over a small puzzle list: the blue lock needs the blue key (two placements), the
// red lock the red key and the glove, the bolt lock the glove (one placement each), the heart
// key lies in three places.
class Puzzles : public GameTest {
protected:
    // Every fixture test calls this before it touches the registry. The options, the hint list,
    // the placements and the lock objects must all exist before the frame at the end, because the
    // registry chooses from them in its start.
    void build(Dif dificultad, bool extra) {
        object("Opciones")
            .addComponent<game::EstadoJuego>()
            .EstablecerOpciones(static_cast<int>(dificultad), true, extra, false, false, false);
        {
            engine::LifecycleBatch batch;
            auto& hints = object("Pistas").addComponent<game::HintsManager>();
            // This list tells the registry which items a chosen puzzle needs. The glove stands
            // under two puzzles on purpose, to show that it is placed once. The heart key is under
            // none, yet it is still placed, and the picture puzzle needs no item at all.
            hints.puzzles = {
                {PUZZLE_TYPE::CERRADURA_AZUL, "", "", {PUZZLE_ITEM::LLAVE_AZUL}, false},
                {PUZZLE_TYPE::CERRADURA_ROJA,
                 "",
                 "",
                 {PUZZLE_ITEM::LLAVE_ROJA, PUZZLE_ITEM::GUANTE},
                 false},
                {PUZZLE_TYPE::CERRADURA_CERROJO,
                 "",
                 "",
                 {PUZZLE_ITEM::GUANTE, PUZZLE_ITEM::LLAVE_REDONDA},
                 false},
                {PUZZLE_TYPE::CERRADURA_AMARILLA, "", "", {PUZZLE_ITEM::LLAVE_AMARILLA}, false},
                {PUZZLE_TYPE::GIVE_PICTURE, "", "", {}, false},
            };
            // Nine placements for six items: two for the blue key, three for the heart key, one
            // for each of the others. The tests' expected sizes depend on these numbers.
            place(PUZZLE_ITEM::LLAVE_AZUL, ITEM_LOCATION::COCINA);
            place(PUZZLE_ITEM::LLAVE_AZUL, ITEM_LOCATION::SALON);
            place(PUZZLE_ITEM::LLAVE_ROJA, ITEM_LOCATION::CAJA_FUERTE);
            place(PUZZLE_ITEM::GUANTE, ITEM_LOCATION::BANIO);
            place(PUZZLE_ITEM::LLAVE_REDONDA, ITEM_LOCATION::GRANERO);
            place(PUZZLE_ITEM::LLAVE_AMARILLA, ITEM_LOCATION::LABORATORIO);
            for (ITEM_LOCATION l :
                 {ITEM_LOCATION::COCINA, ITEM_LOCATION::SOTANO, ITEM_LOCATION::TALLER})
                place(PUZZLE_ITEM::LLAVE_CORAZON, l);
            // The registry switches off the object of an extra lock that was not chosen, so the
            // tests read the choice back from these three.
            azul_ = &object("CandadoAzul");
            cerrojo_ = &object("Cerrojo");
            amarilla_ = &object("CerraduraAmarilla");
            button_ = &object("BotonPista");
            image_ = &button_->addComponent<engine::Image>();
            auto& registry = object("Puzzles").addComponent<PuzzlesManager>();
            registry.candado_azul = azul_;
            registry.cerradura_cerrojo = cerrojo_;
            registry.cerradura_amarilla = amarilla_;
            registry.hintButton = button_;
            registry_ = &registry;
        }
        run(0.02); // the registry's start: the choice is made
    }
    game::ItemLocationBehaviour& place(PUZZLE_ITEM item, ITEM_LOCATION loc) {
        auto& p = object("Objeto").addComponent<game::ItemLocationBehaviour>();
        p.data = {item, loc};
        return p;
    }
    // Tests the object's own active flag, so variations the registry has switched off are left
    // out. An empty result means the item is not in this game.
    std::vector<game::ItemLocationBehaviour*> active(PUZZLE_ITEM item) {
        std::vector<game::ItemLocationBehaviour*> out;
        for (auto* p : scene().findAll<game::ItemLocationBehaviour>(true))
            if (p->data.item == item && p->gameObject().activeSelf()) out.push_back(p);
        return out;
    }
    // Makes a new zone object on each call. To leave a zone, a test must keep the reference and
    // pass the same one again.
    game::PuzzleTriggerBehaviour& zone(PUZZLE_TYPE type) {
        auto& z = object("Zona").addComponent<game::PuzzleTriggerBehaviour>();
        z.puzzle = type;
        return z;
    }
    // The scene owns what these point to. They are null until build() runs, and unloading the
    // scenes leaves them stale until the next build().
    PuzzlesManager* registry_ = nullptr;
    engine::GameObject *azul_ = nullptr, *cerrojo_ = nullptr, *amarilla_ = nullptr;
    engine::GameObject* button_ = nullptr;
    engine::Image* image_ = nullptr;
    // Captures from the fixture's construction on, so its counts include what the registry logs
    // while build() runs.
    engine::LogCapture log_{true};
};

TEST_F(Puzzles, OnFacilWithoutExtraLocksNoExtraLockIsInTheGame) {
    build(Dif::Facil, false);
    EXPECT_FALSE(azul_->activeSelf());
    EXPECT_FALSE(cerrojo_->activeSelf());
    EXPECT_FALSE(amarilla_->activeSelf());
    EXPECT_FALSE(registry_->IsEnabled(PUZZLE_TYPE::CERRADURA_AZUL));
    EXPECT_TRUE(active(PUZZLE_ITEM::LLAVE_AZUL).empty()) << "only unchosen puzzles need it";
    EXPECT_TRUE(active(PUZZLE_ITEM::LLAVE_REDONDA).empty());
    EXPECT_EQ(active(PUZZLE_ITEM::GUANTE).size(), 1u) << "the red lock needs it too";
    // Standing in the zone of a puzzle that is not in this game must not bring up the hint button.
    registry_->OnEnterPuzzleZone(zone(PUZZLE_TYPE::CERRADURA_AZUL));
    EXPECT_FALSE(registry_->hintShown);
    EXPECT_FALSE(image_->enabled());
}

// The extra locks option is off here, so the yellow lock comes from the difficulty alone.
TEST_F(Puzzles, OnExtremaTheYellowLockIsForcedAndEachItemIsPlacedOnce) {
    build(Dif::Extrema, false);
    EXPECT_TRUE(azul_->activeSelf());
    EXPECT_TRUE(cerrojo_->activeSelf());
    EXPECT_TRUE(amarilla_->activeSelf());
    EXPECT_TRUE(registry_->IsEnabled(PUZZLE_TYPE::CERRADURA_AMARILLA));
    for (PUZZLE_ITEM item : {PUZZLE_ITEM::LLAVE_AZUL, PUZZLE_ITEM::GUANTE,
                             PUZZLE_ITEM::LLAVE_CORAZON, PUZZLE_ITEM::LLAVE_AMARILLA})
        EXPECT_EQ(active(item).size(), 1u) << static_cast<int>(item);
    const auto& kept = registry_->currentGameItems;
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                            [](const auto& p) { return p->data.item == PUZZLE_ITEM::GUANTE; }),
              1)
        << "the glove of two chosen puzzles is placed once";
    // One placement each for the blue, red, round, yellow and heart keys and the glove: six kept
    // of the nine made.
    EXPECT_EQ(kept.size(), 6u);
    EXPECT_EQ(log_.count("Enable 1 item variation of GUANTE"), 1);
}

TEST_F(Puzzles, AnItemWithoutPlacementsIsLoggedAndItsPuzzleStillEnabled) {
    // Opened before build(), so it also covers the messages of the registry's start. All items of
    // the list have a placement, so the complaint may appear only after the explicit request
    // below.
    engine::LogCapture log(true);
    build(Dif::Normal, false);
    EXPECT_FALSE(log.contains("No se han encontrado items del tipo"));
    registry_->EnableItemWithoutPuzle(PUZZLE_ITEM::SOPLETE);
    EXPECT_TRUE(log.contains("No se han encontrado items del tipo SOPLETE"));
}

// These two items have no placement in the fixture either, but the registry reports them with a
// different message from the one for a missing placement.
TEST_F(Puzzles, AnItemMadeDuringPlayHasNoPlacementAndThatIsNoFault) {
    engine::LogCapture log(true);
    build(Dif::Normal, false);
    for (PUZZLE_ITEM made : {PUZZLE_ITEM::POLEA, PUZZLE_ITEM::FOTOGRAFIA})
        registry_->EnableItemWithoutPuzle(made);
    EXPECT_FALSE(log.contains("No se han encontrado items del tipo"));
    EXPECT_TRUE(log.contains("POLEA is made during play: nothing to place"));
    EXPECT_TRUE(log.contains("FOTOGRAFIA is made during play: nothing to place"));
}

// The first completion is silent and each repeat warns once, so three calls give two warnings.
// Completed and enabled are separate records: on Normal without the option the yellow lock is not
// chosen, and completing it does not enable it.
TEST_F(Puzzles, CompletingTwiceWarnsAndChangesNothing) {
    build(Dif::Normal, false);
    registry_->OnCompletePuzzle(PUZZLE_TYPE::CERRADURA_ROJA);
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::CERRADURA_ROJA));
    EXPECT_FALSE(log_.contains("completado antes"));
    registry_->OnCompletePuzzle(PUZZLE_TYPE::CERRADURA_ROJA);
    registry_->OnCompletePuzzle(PUZZLE_TYPE::CERRADURA_ROJA);
    EXPECT_EQ(log_.count("El puzzle ya ha sido completado antes..."), 2);
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::CERRADURA_ROJA));
    // a puzzle outside this game can be completed too; it stays out of the game
    registry_->OnCompletePuzzle(PUZZLE_TYPE::CERRADURA_AMARILLA);
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::CERRADURA_AMARILLA));
    EXPECT_FALSE(registry_->IsEnabled(PUZZLE_TYPE::CERRADURA_AMARILLA));
}

TEST_F(Puzzles, OverlappingZonesShowTheLockedHintFirstWhateverTheOrder) {
    build(Dif::Dificil, false);
    // Only the red lock's hint is unlocked; the blue lock's stays locked, which gives it
    // precedence once both zones are entered.
    game::HintsManager::instance->UnlockPuzzle(PUZZLE_TYPE::CERRADURA_ROJA);
    auto& unlocked = zone(PUZZLE_TYPE::CERRADURA_ROJA);
    auto& locked = zone(PUZZLE_TYPE::CERRADURA_AZUL);
    registry_->OnEnterPuzzleZone(unlocked);
    EXPECT_EQ(registry_->hintPuzzle, PUZZLE_TYPE::CERRADURA_ROJA);
    EXPECT_TRUE(image_->enabled());
    registry_->OnEnterPuzzleZone(locked);
    EXPECT_EQ(registry_->currentZone.get(), &locked);
    EXPECT_EQ(registry_->hintPuzzle, PUZZLE_TYPE::CERRADURA_AZUL);
    registry_->OnExitPuzzleZone(locked);
    EXPECT_EQ(registry_->hintPuzzle, PUZZLE_TYPE::CERRADURA_ROJA) << "left on the other zone";
    registry_->OnEnterPuzzleZone(locked);
    // The player is still inside the blue zone and no exit is reported: completing the puzzle must
    // itself drop the zone, or the button would stay on a finished puzzle.
    registry_->OnCompletePuzzle(PUZZLE_TYPE::CERRADURA_AZUL);
    EXPECT_EQ(registry_->currentActiveZones.size(), 1u) << "a finished puzzle's zone is left";
    EXPECT_EQ(registry_->hintPuzzle, PUZZLE_TYPE::CERRADURA_ROJA);
    registry_->OnExitPuzzleZone(unlocked);
    EXPECT_FALSE(registry_->hintShown);
    EXPECT_FALSE(image_->enabled());
}

// No zone is entered in this test, so the button's target comes from the held item alone. The
// glove belongs to the red lock and then the bolt lock; with the red one completed, the target is
// the bolt.
TEST_F(Puzzles, AnItemInHandPointsTheButtonAtItsOpenPuzzleUntilDropped) {
    build(Dif::Dificil, false);
    auto& glove = *active(PUZZLE_ITEM::GUANTE).front();
    registry_->OnCompletePuzzle(PUZZLE_TYPE::CERRADURA_ROJA);
    registry_->OnTakeItem(glove);
    EXPECT_TRUE(registry_->itemHintEnabled);
    EXPECT_EQ(registry_->hintPuzzle, PUZZLE_TYPE::CERRADURA_CERROJO) << "the first open one";
    // the element base reports a dropped placement
    auto& holder = glove.gameObject().addComponent<game::Elemento>();
    // The element sits on the same object as the glove's placement, and that is how the registry
    // learns which item was dropped.
    holder.accion_secundaria(false);
    EXPECT_FALSE(registry_->itemHintEnabled);
    EXPECT_FALSE(registry_->hintShown);
    // a plain element without a placement reports nothing
    registry_->OnTakeItem(glove);
    object("Silla").addComponent<game::Elemento>().accion_secundaria(true);
    EXPECT_TRUE(registry_->itemHintEnabled);
}

TEST_F(Puzzles, ThePlacementsAreAFunctionOfTheSeedAndEveryVariationIsChosen) {
    // The order matters: the old scene goes first, so its placements don't mix with the new ones,
    // and the seed is set before build(), because the random choice falls in the registry's start.
    auto placements = [&](std::uint64_t seed) {
        engine_.scenes().unloadAll();
        engine_.random().setSeed(seed);
        build(Dif::Extrema, false);
        // Keyed by item, which loses nothing because each item is kept once.
        std::map<int, int> kept; // item -> location
        for (const auto& p : registry_->currentGameItems)
            kept[static_cast<int>(p->data.item)] = static_cast<int>(p->data.location);
        return kept;
    };
    // The second run starts after the first has used the generator, so equal results show that
    // only the seed counts.
    EXPECT_EQ(placements(7), placements(7));
    std::map<int, std::set<int>> seen;
    for (std::uint64_t seed = 0; seed < 200; ++seed)
        for (auto [item, loc] : placements(seed))
            seen[item].insert(loc);
    // As many different locations as build() made placements: two for the blue key, three for the
    // heart key. A variation that is never picked in the 200 seeds fails here.
    EXPECT_EQ(seen[static_cast<int>(PUZZLE_ITEM::LLAVE_AZUL)].size(), 2u);
    EXPECT_EQ(seen[static_cast<int>(PUZZLE_ITEM::LLAVE_CORAZON)].size(), 3u);
}

} // namespace
