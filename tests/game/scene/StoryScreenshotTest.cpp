// Pictures of the story's cameras in the game scene as a player sees them: the intro's drive to
// the farm, a game-over sequence and the final ending's sign. Each is told from the picture of
// the player's own view: the story's camera draws over it. Runs under Xvfb when there is no
// display; VORHASK_SAVE_PICTURES=DIR keeps the pictures to look at.
#include "GameScenePictures.h"

#include "DesktopControls.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiComponents.h"
#include "game/EstadoJuego.h"
#include "player/Jugador.h"
#include "story/AmeliaDoor.h"
#include "story/Aviso.h"
#include "story/AvisoInicial.h"
#include "story/OnCompleteCameraAnimationEvents.h"
#include "story/StartAnimationBehaviour.h"

namespace {

using engine::Bitmap;
using engine::Color;

class StoryScreenshot : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        if (HasFatalFailure()) return;
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
    }
    // The game scene after a game chosen in the menu: Normal, the intro played or skipped.
    void startGame(bool skipIntro) {
        ASSERT_TRUE(engine.scenes().loadScene("Inicio"));
        engine.runFrame(0.0);
        game::EstadoJuego* options = game::EstadoJuego::estadoJuego.get();
        ASSERT_NE(options, nullptr);
        options->EstablecerOpciones(2, skipIntro, false, false, false, false);
        ASSERT_TRUE(engine.scenes().loadScene("EscenaJuego"));
        engine.runFrame(0.0);
    }
    template <typename T>
    T& component(const char* id) {
        engine::GameObject* g = engine.scenes().findById(id);
        EXPECT_NE(g, nullptr) << id;
        T* c = g ? g->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << id;
        return *c;
    }
    static float brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }
    static float difference(const Bitmap& a, const Bitmap& b) {
        float d = 0.0f;
        for (int y = 0; y < kHeight; y += 10)
            for (int x = 0; x < kWidth; x += 10)
                d += std::abs(brightness(a.average(x, y, 10, 10)) -
                              brightness(b.average(x, y, 10, 10)));
        return d / static_cast<float>((kWidth / 10) * (kHeight / 10));
    }
    // The night goes on behind the set: no daylight sky (grey-blue) in the top corners (the
    // picture's first rows are its top).
    static void expectNightSky(const Bitmap& b, const char* what) {
        EXPECT_LT(b.average(0, 0, 12, 12).b, 0.15f) << what;
        EXPECT_LT(b.average(kWidth - 12, 0, 12, 12).b, 0.15f) << what;
    }
    // How much the picture varies: a blank picture is 0.
    static float detail(const Bitmap& b) {
        const float mean = brightness(b.average(0, 0, kWidth, kHeight));
        float d = 0.0f;
        for (int y = 0; y < kHeight; y += 10)
            for (int x = 0; x < kWidth; x += 10)
                d += std::abs(brightness(b.average(x, y, 10, 10)) - mean);
        return d / static_cast<float>((kWidth / 10) * (kHeight / 10));
    }

    game_test::GameProject project;
    engine::PhysicsWorld world;
    engine::LogCapture log{true};
};

TEST_F(StoryScreenshot, TheIntroShowsTheDriveAndThenThePlayersView) {
    startGame(false);
    auto& intro = component<game::StartAnimationBehaviour>("historia/intro");
    engine.runFor(5.0, 1.0 / 60.0); // the overlay's 3 s fade is over, the fence passed
    ASSERT_FALSE(intro.ended);
    const Bitmap drive = frame();
    EXPECT_GT(detail(drive), 0.01f) << "the drive is not a blank picture";
    expectNightSky(drive, "the drive to the farm is at night");
    engine.runFor(7.0, 1.0 / 60.0);
    ASSERT_TRUE(intro.ended);
    const Bitmap play = frame();
    EXPECT_GT(difference(drive, play), 0.01f) << "the intro's camera has handed over";
}

TEST_F(StoryScreenshot, AGameOverSequenceShowsItsCameraOverThePlay) {
    startGame(true);
    engine.runFor(3.5, 1.0 / 60.0);
    const Bitmap play = frame();
    auto& player = component<game::Jugador>("jugador");
    player.PerderElJuego(); // the game lost, as the last night's capture does
    ASSERT_FALSE(player.gameOverName.empty());
    engine.runFor(6.0, 1.0 / 60.0); // the eyelids have opened on the sequence's shot
    const Bitmap caught = frame();
    EXPECT_GT(detail(caught), 0.01f) << "the sequence's shot is not a blank picture";
    EXPECT_GT(difference(play, caught), 0.02f) << "the sequence's camera draws over the play";
    expectNightSky(caught, "the sequence's shot is at night");
}

TEST_F(StoryScreenshot, TheFinalDoorsEndingShowsTheEscapeAndThenTheEndSign) {
    startGame(true);
    engine.runFor(3.5, 1.0 / 60.0);
    auto& door = component<game::AmeliaDoor>("sotano/puerta_final");
    while (door.trabas_desbloqueadas < door.NeededLockAmount())
        door.TrabaAbierta();
    const Bitmap before = frame();
    door.accion_general();
    ASSERT_TRUE(door.abierta);
    auto& ending = component<game::OnCompleteCameraAnimationEvents>("historia/final_cinematica");
    // The final camera's 1.5 s wait and its 6 s clip, then the escape by car.
    engine.runFor(4.0, 1.0 / 60.0);
    // The final camera has taken over in the cellar: it stands in the captive's room (under
    // the kitchen, x 1.5..6, z 4..9), not out in the yard where the player was.
    engine::GameObject* finalCamera = engine.scenes().findById("historia/camara_final");
    ASSERT_NE(finalCamera, nullptr);
    ASSERT_TRUE(finalCamera->activeInHierarchy());
    const glm::vec3 at = finalCamera->transform().position();
    EXPECT_TRUE(at.x > 1.5f && at.x < 6.0f && at.y > -3.0f && at.y < 0.0f && at.z > 4.0f &&
                at.z < 9.0f)
        << at.x << ", " << at.y << ", " << at.z;
    const Bitmap carried = frame();
    EXPECT_GT(difference(before, carried), 0.02f) << "the final camera draws";
    engine.runFor(5.0, 1.0 / 60.0);
    ASSERT_TRUE(ending.gameObject().activeInHierarchy());
    const Bitmap escape = frame();
    EXPECT_GT(difference(before, escape), 0.02f) << "the ending's camera draws";
    engine.runFor(11.5, 1.0 / 60.0); // the clip's end: the end sign
    engine::GameObject* sign = engine.scenes().findById("ui_canvas/cartel_fin");
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->activeInHierarchy());
    EXPECT_EQ(sign->getComponent<engine::Text>()->text, "the_end") << "no language: the key";
    const Bitmap end = frame();
    // The sign's white letters above the middle (rows from the top), where the night was dark.
    const int row = kHeight * (540 - 200) / 1080 - 5;
    const Color letters = end.average(kWidth / 2 - 25, row, 50, 10);
    const Color without = escape.average(kWidth / 2 - 25, row, 50, 10);
    EXPECT_GT(brightness(letters), brightness(without) + 0.02f) << "the sign is readable";
}

TEST_F(StoryScreenshot, ANoticeStaysUnderThePauseWindow) {
    startGame(true);
    engine.runFor(3.5, 1.0 / 60.0);
    auto& notice = component<game::AvisoInicial>("historia/aviso_inicial");
    notice.Activar();
    engine.runFor(1.5, 1.0 / 60.0); // fully shown, and held while the game is paused
    auto* pause = engine.scenes().findById("ui_canvas/configuracion");
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(game::DesktopControls::click(pause->getComponent<engine::Button>()));
    engine.runFrame(1.0 / 60.0);
    const Bitmap withNotice = frame();
    notice.Ocultar();
    engine.runFrame(1.0 / 60.0);
    const Bitmap without = frame();
    // The notice's line, across the window's title: the window hides it.
    for (int x = kWidth / 2 - 60; x <= kWidth / 2 + 40; x += 20) {
        const int row = kHeight * (540 - 300) / 1080 - 4; // rows from the top
        EXPECT_NEAR(brightness(withNotice.average(x, row, 20, 8)),
                    brightness(without.average(x, row, 20, 8)), 0.01f)
            << "the notice shows through the pause window at x " << x;
    }
}

} // namespace
