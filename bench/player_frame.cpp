// One frame of the player's logic and physics headless: the player test scene (ground, capsule,
// look rig, falling body, heads-up display) with the player walking from the joystick and
// looking around. Target: well under 0.5 ms a frame, so the headless game runs far faster than
// real time.
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "game/GameTypes.h"
#include "player/Joystick.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_PlayerSceneFrame(benchmark::State& state) {
    engine::Engine engine(1);
    game::registerGameTypes(engine.components());
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "vorhask_bench_player").string();
    engine::RunServices services(engine, options);
    engine.scenes().loadScene("PruebaJugador");
    engine.runFrame(0.0);
    game::Jugador* player = game::Jugador::find();
    if (!player || !game::Joystick::instance) {
        state.SkipWithError("the player test scene did not load");
        return;
    }
    player->playWithoutIntro = true; // read when the scene's objects start, on the next frame
    engine.runFrame(0.0);
    game::Joystick::instance->SetOffset({30, 40});
    const glm::vec3 from = player->transform().position();
    int frame = 0;
    for (auto _ : state) {
        // walk in a circle so the capsule keeps meeting the ground, and keep turning the view
        if (++frame % 120 == 0) game::SimpleCamController::instance->desiredX += 45.0f;
        engine.runFrame(1.0 / 60.0);
    }
    const glm::vec3 at = player->transform().position();
    if (at == from) state.SkipWithError("the player did not walk");
    if (at.y < 0.0f || at.x * at.x + at.z * at.z > 900.0f)
        state.SkipWithError("the player left the ground: the frames measured an empty world");
    state.counters["fps_headless"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayerSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
