// The game scene loaded and running in the test window: the fixture of the game scene's picture
// tests, with a look-up of reference-canvas regions in a picture.
#pragma once

#include "engine/render/GlHarness.h"

#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/data/Assets.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"

#include <glm/vec2.hpp>

namespace game_test {

class GameScenePictures : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        if (HasFatalFailure()) return;
        // The pictures show the player's texts, not their message keys.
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
    }
    void TearDown() override {
        engine::Localization::install(nullptr);
        test::RenderTest::TearDown();
    }
    static float brightness(engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }
    // A region around a point of the reference canvas (1920 x 1080, y up).
    static engine::Color at(const engine::Bitmap& b, glm::vec2 canvasPoint, int half = 2) {
        const glm::vec2 p = canvasPoint * (static_cast<float>(kWidth) / 1920.0f);
        return b.average(static_cast<int>(p.x) - half, kHeight - static_cast<int>(p.y) - half,
                         2 * half, 2 * half);
    }

    engine::Languages languages;
    GameProject project;
    engine::PhysicsWorld world;
    engine::LogCapture log{true};
};

} // namespace game_test
