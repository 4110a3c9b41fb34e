// From launch to play, headless: the start-up scene (the logo clip decoded to its end), the
// waiting scene and the menu until it takes input (target: the work under 3 s of wall time;
// the clip and the waiting scene's own 7.25 s of waits are game time, run as fast as frames
// go), and from the menu's play to a player in control with the intro skipped (target: the
// menu's 6 s wait plus at most 1 s; reported as the game seconds it took, "game_s", and the
// wall time of the work).
#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "game/GameTypes.h"
#include "player/PlayerMovement.h"
#include "ui/EstadoMenu.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Run {
    engine::Engine engine{1};
    engine::PhysicsWorld world;
    std::unique_ptr<engine::AudioManager> audio;
    engine::LogCapture log{true};

    Run() {
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        audio = engine::AudioManager::createForGame(true, 1);
        engine.addSystem(audio.get());
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
        engine::prefs().setInt("Age", 30); // not the first start: no age question
    }
    ~Run() {
        engine.scenes().unloadAll();
        engine.removeSystem(audio.get());
    }
    // Runs frames of 1/60 s until `done` or `limit` game seconds; the game seconds it took.
    template <typename F>
    double until(F done, double limit) {
        const double start = engine.time().time();
        while (!done() && engine.time().time() - start < limit)
            engine.runFrame(1.0 / 60.0);
        return engine.time().time() - start;
    }
};

bool menuReady() {
    const game::EstadoMenu* menu = engine::scenes().findFirst<game::EstadoMenu>();
    return menu && menu->started;
}

void BM_LaunchToMenu(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        Run run;
        run.engine.scenes().loadScene("Inicio");
        run.engine.runFrame(0.0);
        gameSeconds = run.until(menuReady, 20.0);
        if (!menuReady()) state.SkipWithError("the menu never took input");
    }
    state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_LaunchToMenu)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MenuToControl(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        Run run;
        run.engine.scenes().loadScene("Inicio");
        run.engine.runFrame(0.0);
        run.until(menuReady, 20.0);
        game::EstadoMenu* menu = engine::scenes().findFirst<game::EstadoMenu>();
        if (!menu) {
            state.SkipWithError("no menu");
            break;
        }
        menu->AbrirCarpeta();
        if (menu->skipIntroCheck) menu->skipIntroCheck->setIsOn(true);
        menu->Jugar();
        gameSeconds = run.until(
            [] {
                const game::PlayerMovement* m = game::PlayerMovement::instance.get();
                return m && m->canControl;
            },
            20.0);
        if (gameSeconds > 7.0) state.SkipWithError("the player got control after 7 s");
    }
    state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_MenuToControl)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
