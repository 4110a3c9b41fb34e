// The hints window and the advert objects that the menu and the game share: the start-up scene
// brings them, every later scene's copy removes itself, so menu -> game -> menu still has one of
// each, the same one; and the hint placements they ship with are those of the game scene.
#include "DesktopControls.h"
#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "ads/MediationManager.h"
#include "ads/SponsorCard.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "puzzles/ItemLocationBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace {

class RunLongObjects : public ::testing::Test {
protected:
    RunLongObjects() {
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
    }
    ~RunLongObjects() override { engine.scenes().unloadAll(); }

    bool load(const char* scene) {
        if (!engine.scenes().loadScene(scene)) return false;
        engine.runFrame(0.0);
        engine.runFrame(1.0 / 60.0); // the copies' removal takes effect at a frame's end
        return true;
    }
    template <typename T>
    std::size_t living() {
        std::size_t n = 0;
        for (T* t : engine.scenes().findAll<T>(true))
            if (!t->destroyPending() && !t->gameObject().destroyPending()) ++n;
        return n;
    }

    game_test::GameProject project;
    engine::Engine engine{1};
    engine::LogCapture log{true};
};

TEST_F(RunLongObjects, MenuGameMenuKeepsOneOfEachTheFirst) {
    ASSERT_TRUE(load("Inicio"));
    game::HintsWindowController* window = game::HintsWindowController::instance.get();
    game::HintsManager* hints = game::HintsManager::instance.get();
    game::AdsManager* ads = game::AdsManager::instance.get();
    game::SponsorCard* card = game::SponsorCard::instance.get();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(card, nullptr);
    const std::size_t entries = window->puzzle_items.size();
    EXPECT_EQ(entries, hints->puzzles.size());

    for (const char* scene : {"EscenaMenu", "EscenaJuego", "EscenaMenu"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(load(scene));
        EXPECT_EQ(living<game::HintsWindowController>(), 1u);
        EXPECT_EQ(living<game::HintsManager>(), 1u);
        EXPECT_EQ(living<game::AdsManager>(), 1u);
        EXPECT_EQ(living<game::MediationManager>(), 1u);
        EXPECT_EQ(living<game::AnalyticsManager>(), 1u);
        EXPECT_EQ(living<game::SponsorCard>(), 1u);
        EXPECT_EQ(game::HintsWindowController::instance.get(), window);
        EXPECT_EQ(game::HintsManager::instance.get(), hints);
        EXPECT_EQ(game::AdsManager::instance.get(), ads);
        EXPECT_EQ(game::SponsorCard::instance.get(), card);
        // The window was built once: no second set of entries.
        EXPECT_EQ(window->puzzle_items.size(), entries);
    }
}

TEST_F(RunLongObjects, TheShippedPlacementsAreThoseOfTheGameScene) {
    // The menu's window lists the items from the shipped list; tools/ui_scenes/hint_placements.py
    // writes it from the game scene, and this notices when someone forgot to run it.
    ASSERT_TRUE(load("EscenaJuego"));
    std::set<std::pair<int, int>> scene;
    for (game::ItemLocationBehaviour* p :
         engine.scenes().activeScene().findAll<game::ItemLocationBehaviour>(true))
        scene.insert({static_cast<int>(p->data.item), static_cast<int>(p->data.location)});
    ASSERT_FALSE(scene.empty());
    const game::HintsManager* hints = game::HintsManager::instance.get();
    ASSERT_NE(hints, nullptr);
    std::set<std::pair<int, int>> shipped;
    for (const game::ItemLocation& p : hints->placements)
        shipped.insert({static_cast<int>(p.item), static_cast<int>(p.location)});
    EXPECT_EQ(shipped, scene) << "run tools/ui_scenes/hint_placements.py";
}

} // namespace
