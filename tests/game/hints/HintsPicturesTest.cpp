// The hints window, the sponsor card and the location booster in the game scene, drawn in a
// window of their own (under Xvfb when there is no display) and checked by regions: the window's
// panel covers the play, the selected tab is the light one, the card covers everything, an
// unlocked hint's entry turns to the unlocked colour, the booster's control appears on the
// display. With VORHASK_SAVE_PICTURES set to a folder, the pictures are saved there to look at.
#include "engine/render/GlHarness.h"
// The GL driver's own allocations, kept until exit, are not ours.
#include "engine/render/LeakSuppressions.cpp"

#include "DesktopControls.h"
#include "ads/AdsManager.h"
#include "ads/SponsorCard.h"
#include "engine/app/EngineModules.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Widgets.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "hints/LocationBoosterBehaviour.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzlesManager.h"

#include <glm/vec2.hpp>

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

class HintsPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::XvfbDisplay::ensure()) << "no display and Xvfb could not start";
        engine::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.vsync = false;
        config.resizable = false;
        // One window for the program: closing it would unload the GL driver.
        static engine::Window* shared = engine::Window::open(config).release();
        window = shared;
        ASSERT_NE(window, nullptr);
        renderer = engine::Renderer::create();
        ASSERT_NE(renderer, nullptr);
        renderer->setScreenSize(window->drawableSize());
        engine::Prefs::install(&prefs);
        languages.loadFolder(engine::Assets::path("lang"));
        languages.setCurrent("English");
        engine::Localization::install(&languages);
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
        ASSERT_TRUE(engine.scenes().loadScene("EscenaJuego"));
        engine.runFor(0.5, 1.0 / 60.0);
        // The night sky is nearly black: behind a grey one the display's dark parts show.
        if (engine::Camera* camera = engine::Camera::main())
            camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1.0f};
        hintsWindow = game::HintsWindowController::instance.get();
        ASSERT_NE(hintsWindow, nullptr);
    }
    void TearDown() override {
        engine.scenes().unloadAll();
        engine::Prefs::install(nullptr);
        engine::Localization::install(nullptr);
        renderer.reset();
    }
    engine::Bitmap frame(const char* what) {
        engine.runFrame(1.0 / 60.0);
        renderer->render();
        engine::Bitmap b = renderer->readScreen();
        if (const char* dir = std::getenv("VORHASK_SAVE_PICTURES"); dir && *dir)
            engine::savePng(b, fmt::format("{}/hints_{}.png", dir, what));
        return b;
    }
    static float brightness(engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }
    // A region around a point of the reference canvas (1920 x 1080, y up).
    static engine::Color at(const engine::Bitmap& b, glm::vec2 canvasPoint, int half = 3) {
        const glm::vec2 p = canvasPoint * (static_cast<float>(kWidth) / 1920.0f);
        return b.average(static_cast<int>(p.x) - half, kHeight - static_cast<int>(p.y) - half,
                         2 * half, 2 * half);
    }
    // The centre of a widget on screen, in picture pixels (y down).
    static glm::vec2 centreOf(const engine::Component& c) {
        const glm::vec4 r = c.getComponent<engine::RectTransform>()->screenRect();
        return {(r.x + r.z) * 0.5f, kHeight - (r.y + r.w) * 0.5f};
    }
    static engine::Color pixelsAt(const engine::Bitmap& b, glm::vec2 p) {
        return b.average(static_cast<int>(p.x) - 3, static_cast<int>(p.y) - 3, 6, 6);
    }
    void click(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        o->getComponent<engine::Button>()->onClick.invoke();
    }

    game_test::GameProject project;
    engine::Engine engine{1};
    engine::PhysicsWorld world;
    engine::Prefs prefs;
    engine::Languages languages;
    engine::Window* window = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
    game::HintsWindowController* hintsWindow = nullptr;
};

TEST_F(HintsPictures, BothPagesACardAndAnUnlockedHint) {
    const engine::Bitmap play = frame("play");
    hintsWindow->ShowHintsWindow();
    engine.runFor(0.6, 1.0 / 60.0);
    const engine::Bitmap puzzles = frame("puzzles_page");
    // The panel covers the middle of the play; the puzzles tab is the light one.
    EXPECT_LT(brightness(at(puzzles, {960, 120})), 0.12f);
    const glm::vec2 puzzlesTab{960 - 520, 540 + 455}, itemsTab{960 - 190, 540 + 455};
    EXPECT_GT(brightness(at(puzzles, puzzlesTab)), brightness(at(puzzles, itemsTab)) + 0.2f);

    hintsWindow->OnClickSection(game::Hints_Section::ITEMS);
    engine.runFor(0.6, 1.0 / 60.0);
    const engine::Bitmap items = frame("items_page");
    EXPECT_GT(brightness(at(items, itemsTab)), brightness(at(items, puzzlesTab)) + 0.2f);
    EXPECT_FALSE(hintsWindow->puzlesSection.section->activeSelf());

    // The hammer's entry, opened: its one row hides the place.
    game::Hint_ItemWidgetBehaviour* hammer = hintsWindow->itemEntry(game::PUZZLE_ITEM::MARTILLO);
    ASSERT_NE(hammer, nullptr);
    hammer->Open(true);
    engine.runFor(0.3, 1.0 / 60.0);
    frame("items_page_open");

    // Unlock the safe's hint: the sponsor card covers everything while it counts down.
    hintsWindow->OnClickSection(game::Hints_Section::PUZZLES);
    game::Hint_PuzzleWidgetBehaviour* safe =
        hintsWindow->puzzleEntry(game::PUZZLE_TYPE::ACCESO_CAJA_FUERTE);
    ASSERT_NE(safe, nullptr);
    safe->OnClickVideoForUnlock(false);
    engine.runFor(1.0, 1.0 / 60.0);
    const engine::Bitmap card = frame("sponsor_card");
    const engine::Color frameColour = at(card, {960, 700}, 6);
    EXPECT_GT(frameColour.r, frameColour.g + 0.2f) << "the card's red frame";
    EXPECT_LT(brightness(at(card, {100, 100})), 0.08f) << "the card hides the window";

    engine.runFor(4.5, 1.0 / 60.0);
    frame("sponsor_card_done");
    game::SponsorCard* sponsor = game::SponsorCard::instance.get();
    ASSERT_NE(sponsor, nullptr);
    ASSERT_TRUE(sponsor->closeButton->activeSelf()) << "the close button after the countdown";
    click(sponsor->closeButton.get());
    engine.runFor(0.6, 1.0 / 60.0);
    ASSERT_TRUE(game::HintsManager::instance->IsUnlocked(game::PUZZLE_TYPE::ACCESO_CAJA_FUERTE));
    EXPECT_EQ(safe->widgetState, game::WidgetState::OPENED);
    const engine::Bitmap unlocked = frame("unlocked_hint");
    const engine::Color entry = pixelsAt(unlocked, centreOf(*safe));
    EXPECT_GT(entry.r, entry.b + 0.15f) << "the unlocked hint's warm background";
}

TEST_F(HintsPictures, TheBoosterShowsItsControlOnTheDisplay) {
    const glm::vec2 control{1920 - 550, 1080 - 100};
    const engine::Bitmap before = frame("before_booster");
    game::PuzzlesManager* registry = game::PuzzlesManager::instance.get();
    ASSERT_NE(registry, nullptr);
    registry->OnEnableItemBooster(game::PUZZLE_ITEM::MARTILLO);
    engine.runFor(0.3, 1.0 / 60.0);
    ASSERT_TRUE(registry->booster->isEnabled);
    const engine::Bitmap after = frame("booster");
    // Whatever lies behind it at night, the control's white arrow shows.
    EXPECT_GT(brightness(at(after, control)), brightness(at(before, control)) + 0.3f)
        << "the control's arrow";
    EXPECT_NE(registry->booster->distanceText->text.find('m'), std::string::npos);
}

} // namespace
