// The hints window made from its prefab, in the menu (no puzzle registry) and in a game: which
// entries it lists, folding, the contextual button's unlock, the pause it holds, and the location
// booster with its switch. A scripted advert service decides how each video ends.
#include "game/PlayerRig.h"

#include "ads/AdsManager.h"
#include "ads/MediationManager.h"
#include "engine/app/EngineModules.h"
#include "engine/data/SceneFile.h"
#include "engine/services/ScriptedAdverts.h"
#include "game/EstadoJuego.h"
#include "hints/CustomHintButtonBehaviour.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "hints/LocationBoosterBehaviour.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzlesManager.h"

namespace {

using game::ITEM_LOCATION;
using game::PUZZLE_ITEM;
using game::PUZZLE_TYPE;
using game::WidgetState;
using game_test::GameTest;

// Builds a whole scene around the window prefab. A test calls build() once, then drives the
// entries directly and ends each video itself through service_.
class HintsWindow : public GameTest {
protected:
    // The component types are registered before any prefab is made from them, and the advert
    // service is set before an AdsManager exists. The last rewarded placement is static, so it
    // would otherwise carry over from the test before.
    HintsWindow() {
        engine::registerEngineComponents(engine_.components());
        engine::setAdvertService(&service_);
        game::AdsManager::lastRewardedPlacementData.reset();
    }
    // This body runs before the members are destroyed, so the scene is unloaded while service_
    // still exists. The global pointer is cleared afterwards, because service_ is about to go.
    ~HintsWindow() override {
        engine_.scenes().unloadAll();
        engine::setAdvertService(nullptr);
    }
    engine::GameObject& placement(PUZZLE_ITEM item, ITEM_LOCATION loc, glm::vec3 at) {
        engine::GameObject& o = object("Objeto", at);
        o.addComponent<game::ItemLocationBehaviour>().data = {item, loc};
        return o;
    }
    // The menu (no registry) or a game on Facil without extra locks.
    void build(bool inGame) {
        // Four placements of three items, so the window makes three item entries. Both hammers
        // stand at the same point, which makes the distance to the hammer the same whichever one
        // is chosen.
        placement(PUZZLE_ITEM::MARTILLO, ITEM_LOCATION::COCINA, {6, 1, 8});
        placement(PUZZLE_ITEM::MARTILLO, ITEM_LOCATION::SALON, {6, 1, 8});
        placement(PUZZLE_ITEM::TENAZA, ITEM_LOCATION::NO_LOCATION, {0, 1, -3});
        placement(PUZZLE_ITEM::LLAVE_AZUL, ITEM_LOCATION::SOTANO, {1, 1, 1});
        {
            // Everything in this block starts together at its end. The puzzle list, the advert
            // keys and the booster's references are all assigned after their components are added,
            // so they have to be in place before anything starts.
            engine::LifecycleBatch batch;
            engine::GameObject& ads = object("Anuncios");
            auto& manager = ads.addComponent<game::AdsManager>();
            // Each placement's key is its enum number as text, which lets a test work out the key
            // it expects in service_.shownKeys.
            for (auto p :
                 {game::PlacementName::HINT_UNLOCKPUZZLE,
                  game::PlacementName::HINT_UNLOCKPUZZLE_FROMITEM,
                  game::PlacementName::HINT_UNLOCKLOCATION, game::PlacementName::HINT_BOOSTER})
                manager.rewarded_placements.push_back({p, std::to_string(static_cast<int>(p))});
            ads.addComponent<game::MediationManager>();
            if (inGame)
                object("Opciones")
                    .addComponent<game::EstadoJuego>()
                    .EstablecerOpciones(1, true, false, false, false, false);
            auto& hints = object("Pistas").addComponent<game::HintsManager>();
            using P = PUZZLE_TYPE;
            // The order matters: the safe is second, and a test expects the scroll to centre on
            // index 1. The last member lists the items that belong to the puzzle.
            hints.puzzles = {{P::CERRADURA_VERDE, "t0", "d0", {PUZZLE_ITEM::LLAVE_VERDE}, false},
                             {P::ACCESO_CAJA_FUERTE, "t1", "d1", {PUZZLE_ITEM::MARTILLO}, false},
                             {P::CERRADURA_AZUL, "t2", "d2", {PUZZLE_ITEM::LLAVE_AZUL}, false},
                             {P::CERRADURA_CERROJO, "t3", "d3", {}, false},
                             {P::CERRADURA_AMARILLA, "t4", "d4", {}, false},
                             {P::MADERAS_CLAVOS, "t5", "d5", {PUZZLE_ITEM::TENAZA}, false}};
            ASSERT_NE(engine::Prefabs::instantiate("ui/HintsWindow"), nullptr);
            // In the menu registry_ and booster_ stay null, so only tests that call build(true)
            // may use them.
            if (inGame) {
                registry_ = &object("Puzzles").addComponent<game::PuzzlesManager>();
                engine::GameObject& hud = object("Potenciador");
                booster_ = &hud.addComponent<game::LocationBoosterBehaviour>();
                booster_->display = &object("Control", {}, &hud.transform());
                booster_->distanceText =
                    &object("Distancia", {}, &hud.transform()).addComponent<engine::Text>();
                registry_->booster = booster_;
            }
        }
        run(0.05);
        window_ = game::HintsWindowController::instance.get();
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(window_->initialized);
    }
    // Both lookups dereference the result unchecked, so ask only for puzzles and items that
    // build() sets up.
    game::Hint_PuzzleWidgetBehaviour& puzzle(PUZZLE_TYPE t) { return *window_->puzzleEntry(t); }
    game::Hint_ItemWidgetBehaviour& item(PUZZLE_ITEM i) { return *window_->itemEntry(i); }
    // An empty reference counts as not shown, so a part the prefab leaves unset reads as hidden.
    static bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

    engine::ScriptedAdverts service_;
    game::HintsWindowController* window_ = nullptr;
    game::PuzzlesManager* registry_ = nullptr;
    game::LocationBoosterBehaviour* booster_ = nullptr;
};

TEST_F(HintsWindow, TheMenuListsEveryPuzzleAndItemWithoutCompletionsOrBooster) {
    build(false);
    window_->RefreshItems(true);
    ASSERT_EQ(window_->puzzle_items.size(), 6u);
    for (const auto& entry : window_->puzzle_items) {
        EXPECT_TRUE(entry->gameObject().activeSelf()) << entry->info.puzzle_name_key;
        EXPECT_FALSE(shown(entry->completedIcon));
        EXPECT_TRUE(shown(entry->videoButtonForUnlock));
        EXPECT_EQ(entry->widgetState, WidgetState::CLOSED);
    }
    ASSERT_EQ(window_->items.size(), 3u);
    for (const auto& entry : window_->items) {
        EXPECT_TRUE(entry->gameObject().activeSelf());
        EXPECT_FALSE(shown(entry->locationBoosterContent));
    }
    // The menu never stops time.
    window_->ShowHintsWindow();
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
}

// The same scene as in the menu, but with a registry that knows the chosen options. The blue key
// has a placement and is listed in the menu, yet here its entry is hidden along with the three
// extra locks.
TEST_F(HintsWindow, AGameOnFacilHidesTheExtraLocksAndACompletedPuzzleOffersNoVideo) {
    build(true);
    for (PUZZLE_TYPE extra : {PUZZLE_TYPE::CERRADURA_AZUL, PUZZLE_TYPE::CERRADURA_CERROJO,
                              PUZZLE_TYPE::CERRADURA_AMARILLA})
        EXPECT_FALSE(puzzle(extra).gameObject().activeSelf());
    EXPECT_TRUE(puzzle(PUZZLE_TYPE::CERRADURA_VERDE).gameObject().activeSelf());
    EXPECT_FALSE(item(PUZZLE_ITEM::LLAVE_AZUL).gameObject().activeSelf())
        << "an item not placed in this game";
    EXPECT_TRUE(shown(item(PUZZLE_ITEM::MARTILLO).locationBoosterContent));

    registry_->OnCompletePuzzle(PUZZLE_TYPE::CERRADURA_VERDE);
    // Completing a puzzle is followed by a refresh to bring the entries up to date. The argument
    // is false because true stands for a new game and clears what the boosters unlocked.
    window_->RefreshItems(false);
    game::Hint_PuzzleWidgetBehaviour& done = puzzle(PUZZLE_TYPE::CERRADURA_VERDE);
    EXPECT_FALSE(shown(done.videoButtonForUnlock));
    EXPECT_TRUE(shown(done.completedIcon));
    EXPECT_TRUE(shown(puzzle(PUZZLE_TYPE::ACCESO_CAJA_FUERTE).videoButtonForUnlock));
}

TEST_F(HintsWindow, EntriesFoldOnlyWhenThereIsSomethingToShow) {
    build(false);
    window_->ShowHintsWindow();
    // Only placements without a place: no rows, no arrow, and a tap does nothing.
    game::Hint_ItemWidgetBehaviour& pincers = item(PUZZLE_ITEM::TENAZA);
    // The item's one placement is NO_LOCATION, which gives no row, while the hammer's two real
    // places give two.
    EXPECT_TRUE(pincers.items.empty());
    EXPECT_FALSE(shown(pincers.openCloseIcon));
    pincers.OnSwitchState();
    run(0.3);
    EXPECT_EQ(pincers.widgetState, WidgetState::CLOSED);
    EXPECT_EQ(item(PUZZLE_ITEM::MARTILLO).items.size(), 2u);

    // A locked hint does not open; an unlocked one folds with animation, deaf while moving.
    game::Hint_PuzzleWidgetBehaviour& safe = puzzle(PUZZLE_TYPE::ACCESO_CAJA_FUERTE);
    safe.OnSwitchState();
    run(0.3);
    EXPECT_EQ(safe.widgetState, WidgetState::CLOSED);
    // Unlocking goes through the manager, not the entry; the entry looks at the hint's state when
    // it is tapped.
    game::HintsManager::instance->UnlockPuzzle(PUZZLE_TYPE::ACCESO_CAJA_FUERTE);
    safe.OnSwitchState();
    EXPECT_EQ(safe.widgetState, WidgetState::OPENNING);
    // A second tap during the animation is ignored. If it counted, the entry would turn back and
    // not be OPENED after the run.
    safe.OnSwitchState();
    EXPECT_EQ(safe.widgetState, WidgetState::OPENNING);
    run(0.3);
    EXPECT_EQ(safe.widgetState, WidgetState::OPENED);
    // The open height is the sum of both sizes: the header stays and the content is added below
    // it.
    EXPECT_FLOAT_EQ(safe.height(), safe.openedSize + safe.itemSize);
    EXPECT_TRUE(shown(safe.dataContainer));
}

TEST_F(HintsWindow, TheContextualButtonUnlocksAndOpensTheWindowOnThatPuzzle) {
    build(true);
    engine::GameObject& button = object("BotonPista");
    auto& hint = button.addComponent<game::CustomHintButtonBehaviour>();
    hint.img = &button.addComponent<engine::Image>();
    // The item in hand belongs to the safe's puzzle.
    registry_->itemHintEnabled = true;
    // Init picks the icon from the hint's present state, so it is called again after the unlock to
    // get the other icon.
    hint.Init(*game::HintsManager::instance->puzzleInfo(PUZZLE_TYPE::ACCESO_CAJA_FUERTE));
    EXPECT_EQ(hint.img->icon, hint.videoIcon);
    hint.OnClick();
    EXPECT_EQ(service_.shownKeys.back(),
              std::to_string(static_cast<int>(game::PlacementName::HINT_UNLOCKPUZZLE_FROMITEM)));
    EXPECT_FALSE(window_->opened) << "nothing before the video ends";
    // Ending the video sets off the whole chain: the hint is unlocked, the window opens on the
    // puzzles page, the list scrolls to the safe and its entry unfolds. All of it must finish
    // although the open window holds the time scale at 0.
    service_.finish();
    run(0.5);
    EXPECT_TRUE(window_->opened);
    EXPECT_EQ(window_->selectedSection, game::Hints_Section::PUZZLES);
    EXPECT_EQ(window_->puzzlesScroll->focusedIndex(), 1) << "centred on the safe's entry";
    game::Hint_PuzzleWidgetBehaviour& safe = puzzle(PUZZLE_TYPE::ACCESO_CAJA_FUERTE);
    EXPECT_EQ(safe.widgetState, WidgetState::OPENED);
    // The icon stays visible for this viewing although the mark behind it is already cleared.
    EXPECT_TRUE(shown(safe.newIcon));
    EXPECT_FALSE(safe.isNew) << "the opening used the new mark";
    EXPECT_EQ(engine_.time().timeScale(), 0.0f);
    // Unlocked: the next tap only shows it.
    hint.Init(*game::HintsManager::instance->puzzleInfo(PUZZLE_TYPE::ACCESO_CAJA_FUERTE));
    EXPECT_EQ(hint.img->icon, hint.withoutVideoIcon);
    // The count of shown videos is taken before the tap, so an equal count afterwards proves that
    // no video was started.
    const std::size_t shows = service_.shownKeys.size();
    hint.OnClick();
    EXPECT_EQ(service_.shownKeys.size(), shows);
}

TEST_F(HintsWindow, GameTimeStandsStillWhileTheWindowIsOpen) {
    build(true);
    engine_.time().setTimeScale(0.5f); // whatever it was, the window sets it outright
    window_->ShowHintsWindow();
    // The exact comparison is sound because a time scale of 0 adds nothing, however many frames
    // run.
    const double before = engine_.time().timeExact();
    run(1.0);
    EXPECT_EQ(engine_.time().timeExact(), before);
    EXPECT_TRUE(audio_->listenerPaused());
    window_->CloseHintsWindow();
    // Closing sets 1 and does not bring back the 0.5 from before, so a caller with another time
    // scale has to set it again.
    EXPECT_EQ(engine_.time().timeScale(), 1.0f);
    EXPECT_FALSE(audio_->listenerPaused());
}

TEST_F(HintsWindow, TheBoosterGuidesToOneItemUntilItIsTakenOrThePlayerIsCaught) {
    struct Case {
        float metres;
        const char* shown;
    };
    // One decimal, rounded and not cut: 12.34 gives 12.3 and 9.96 goes up to 10.0.
    for (const Case& c : {Case{0.0f, "0.0m"}, Case{12.34f, "12.3m"}, Case{9.96f, "10.0m"}})
        EXPECT_EQ(game::Hint_ItemWidgetBehaviour::formatDistance(c.metres), c.shown);

    // The player rig comes first, because the booster measures from the player.
    buildRig();
    build(true);
    game::Hint_ItemWidgetBehaviour& hammer = item(PUZZLE_ITEM::MARTILLO);
    game::Hint_ItemWidgetBehaviour& pincers = item(PUZZLE_ITEM::TENAZA);
    // Unlocked with a video: the switch is on and the display shows the distance.
    window_->ShowHintsWindow();
    hammer.OnClickVideoForUnlock();
    service_.finish();
    // Two separate flags: the first remembers that the video was watched, the second is the switch
    // itself. Later steps turn the switch off while the unlock stays.
    EXPECT_TRUE(hammer.info.boosterUnlockedWithVideo);
    EXPECT_TRUE(hammer.info.boosterEnabled);
    // The window is closed before the run because game time stands still while it is open, and the
    // booster needs running frames to measure.
    window_->CloseHintsWindow();
    run(0.2);
    ASSERT_TRUE(booster_->isEnabled);
    // The differences are 6, 0.1 and 8, so the distance is the square root of 36 + 0.01 + 64,
    // about 10.0005.
    EXPECT_NEAR(booster_->currentDistance, 10.0f, 0.05f); // from (0, 0.9, 0) to (6, 1, 8)
    EXPECT_EQ(booster_->distanceText->text, "10.0m");

    // Another item's booster turns the first one's switch off.
    pincers.OnWatchedVideoForBooster();
    EXPECT_FALSE(hammer.info.boosterEnabled);
    EXPECT_TRUE(pincers.info.boosterEnabled);
    run(0.1);
    // From (0, 0.9, 0) to (0, 1, -3) is the square root of 0.01 + 9, about 3.002.
    EXPECT_NEAR(booster_->currentDistance, 3.0f, 0.05f);

    // Taking another item changes nothing; taking the target stops it and turns its switch off.
    registry_->OnTakeItem(*registry_->currentGameItems.front()); // the hammer's placement
    EXPECT_TRUE(booster_->isEnabled);
    // The target is fetched before it is taken, since the booster stops following it then. The
    // object is switched off first, so that it no longer counts as something left to find.
    game::ItemLocationBehaviour* target = booster_->currentTarget.get();
    target->gameObject().setActive(false); // picked up
    registry_->OnTakeItem(*target);
    EXPECT_FALSE(booster_->isEnabled);
    EXPECT_FALSE(booster_->distanceText->enabled()) << "the display is hidden";
    EXPECT_FALSE(pincers.info.boosterEnabled);
    window_->RefreshItems(false);
    EXPECT_FALSE(shown(pincers.locationBoosterContent)) << "nothing left to guide to";

    // Caught: the display goes.
    hammer.OnClickBoosterSwitch();
    ASSERT_TRUE(booster_->isEnabled);
    player_->Morir(true);
    EXPECT_FALSE(booster_->isEnabled);
    EXPECT_FALSE(hammer.info.boosterEnabled);

    // A new game clears the booster's unlocks.
    window_->RefreshItems(true);
    EXPECT_FALSE(hammer.info.boosterUnlockedWithVideo);
    EXPECT_FALSE(shown(hammer.boosterSwitch));
}

} // namespace
