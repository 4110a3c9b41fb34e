// Pictures of the main menu as a player sees it: the title over the farm's yard at night (a
// night sky, the house's lit windows) and the butcher lit by the lantern beside him, which the
// folder puts out while it is open; and no button of a panel lying over another. Runs under Xvfb
// when there is no display; VORHASK_SAVE_PICTURES=DIR keeps the pictures to look at.
#include "engine/render/GlHarness.h"

#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiComponents.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"
#include "ui/EstadoMenu.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace {

using engine::Bitmap;
using engine::Color;

class MenuScreenshot : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        if (HasFatalFailure()) return;
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
        // Not the first start: no age question over the title.
        engine::prefs().setInt("Age", 30);
        ASSERT_TRUE(engine.scenes().loadScene("EscenaMenu"));
        engine.runFor(1.5, 1.0 / 60.0); // the overlay's fade-out of the menu's start is over
    }
    void TearDown() override {
        engine::prefs().deleteKey("Age");
        test::RenderTest::TearDown();
    }
    static float brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }
    // A region around a point of the reference canvas (1920 x 1080, y up).
    static Color at(const Bitmap& b, glm::vec2 canvasPoint, int half = 2) {
        const glm::vec2 p = canvasPoint * (static_cast<float>(kWidth) / 1920.0f);
        return b.average(static_cast<int>(p.x) - half, kHeight - static_cast<int>(p.y) - half,
                         2 * half, 2 * half);
    }
    engine::GameObject& object(const char* id) {
        engine::GameObject* g = engine.scenes().findById(id);
        EXPECT_NE(g, nullptr) << id;
        return *g;
    }

    game_test::GameProject project;
    engine::PhysicsWorld world;
    engine::LogCapture log{true};
};

// Where things stand on the reference canvas, as the menu's camera sees them.
constexpr glm::vec2 kSky{1110, 990};            // between the title and the buttons, up high
constexpr glm::vec2 kUpperLitWindow{954, 642};  // the house's upper left window
constexpr glm::vec2 kLowerLitWindow{1192, 522}; // its lower right window
constexpr glm::vec2 kHouseDarkWindow{954, 522}; // its lower left window, dark
constexpr glm::vec2 kButchersApron{525, 390};   // the butcher's front, towards the lantern

TEST_F(MenuScreenshot, TheTitleStandsOverTheFarmAtNight) {
    const Bitmap menu = frame();
    // A night sky: dark, and blue rather than grey or black.
    const Color sky = at(menu, kSky);
    EXPECT_LT(brightness(sky), 0.12f);
    EXPECT_GT(sky.b, sky.r + 0.01f) << "the sky is a night blue";
    // The house stands in the yard with two warm lit windows among dark ones.
    for (glm::vec2 lit : {kUpperLitWindow, kLowerLitWindow}) {
        const Color window = at(menu, lit);
        EXPECT_GT(brightness(window), 0.45f) << "a lit window at " << lit.x << "," << lit.y;
        EXPECT_GT(window.r, window.b + 0.2f) << "lamplight is warm";
    }
    EXPECT_LT(brightness(at(menu, kHouseDarkWindow)), 0.15f);
}

TEST_F(MenuScreenshot, TheLanternLightsTheButcherAndTheFolderPutsItOut) {
    const Bitmap lit = frame();
    engine::GameObject& lighting = object("iluminacion");
    lighting.setActive(false);
    const Bitmap unlit = frame();
    EXPECT_GT(brightness(at(lit, kButchersApron)), brightness(at(unlit, kButchersApron)) + 0.05f)
        << "the lantern is what shows him";
    lighting.setActive(true);
    auto* menu = object("menu").getComponent<game::EstadoMenu>();
    ASSERT_NE(menu, nullptr);
    menu->AbrirCarpeta();
    EXPECT_FALSE(lighting.activeSelf()) << "the folder puts the lantern out";
    menu->CerrarCarpeta();
    EXPECT_TRUE(lighting.activeSelf());
}

TEST_F(MenuScreenshot, NoButtonOfAPanelLiesOverAnother) {
    // Every panel opened on its own, as its button opens it.
    for (const char* id : {"botones_menu", "carpeta", "panel_opciones", "panel_ajustes",
                           "panel_brillo", "panel_idiomas", "panel_creditos", "panel_edad"}) {
        engine::GameObject& panel = object(id);
        const bool wasActive = panel.activeSelf();
        panel.setActive(true);
        frame(); // lays the canvas out
        std::vector<const engine::Button*> buttons;
        for (const engine::Button* b : panel.getComponentsInChildren<engine::Button>(false))
            if (b->gameObject().activeInHierarchy()) buttons.push_back(b);
        EXPECT_GE(buttons.size(), 1u) << id;
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const glm::vec4 a =
                    buttons[i]->gameObject().getComponent<engine::RectTransform>()->screenRect();
                const glm::vec4 b =
                    buttons[j]->gameObject().getComponent<engine::RectTransform>()->screenRect();
                const bool apart = a.z <= b.x + 0.5f || b.z <= a.x + 0.5f || a.w <= b.y + 0.5f ||
                                   b.w <= a.y + 0.5f;
                EXPECT_TRUE(apart) << id << ": " << buttons[i]->gameObject().name() << " and "
                                   << buttons[j]->gameObject().name();
            }
        panel.setActive(wasActive);
    }
}

} // namespace
