// The real game scene drawn in a 1280x720 window at each quality level, the player walking
// through the yard and the house on the joystick; under Xvfb this is Mesa's llvmpipe. Reports
// the median frame rate over the run (run it for 20 s a level with --benchmark_min_time=20),
// the draw calls and triangles of the heaviest picture, and the static batches a camera
// skipped. Also the game scene's load with the navmesh cache warm and cold. With
// VORHASK_BENCH_PICTURES set to a folder it saves the first view of each level there. Needs a
// display (run it under xvfb-run when there is none); pin it with taskset to see a small machine.
// With VORHASK_BENCH_HIDE_UI set, the heads-up display is hidden, to see what drawing it costs.
#include "DesktopControls.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "player/Joystick.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// With VORHASK_BENCH_PASSES set, each pass of the picture is timed (glFinish after each, which
// costs a little) and reported in milliseconds per picture, with the swap to the window.
bool timingPasses() {
    return std::getenv("VORHASK_BENCH_PASSES") != nullptr;
}

void reportPasses(benchmark::State& state, const engine::Renderer& renderer, double swapSeconds,
                  std::size_t frames) {
    const engine::PassTimes& t = renderer.passTimes();
    if (t.pictures == 0 || frames == 0) return;
    for (int i = 0; i < static_cast<int>(engine::RenderPass::Count); ++i) {
        const auto pass = static_cast<engine::RenderPass>(i);
        state.counters[std::string("ms_") + engine::renderPassName(pass)] = t[pass] / t.pictures;
    }
    state.counters["ms_swap"] = swapSeconds * 1000.0 / static_cast<double>(frames);
}

// CPU seconds used so far by every thread of the process (llvmpipe draws on threads of its own).
double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A data folder of its own, so the run's settings and caches are not the player's.
std::filesystem::path dataFolder(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

// The game's services as a run has them (headless services: no audio device), the game scene
// loaded and started.
struct GameRun {
    engine::Engine engine{1};
    std::unique_ptr<engine::RunServices> services;

    explicit GameRun(const std::filesystem::path& data) {
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::RunOptions options;
        options.headless = true;
        options.dataDir = data.string();
        services = std::make_unique<engine::RunServices>(engine, options);
    }
    void load() {
        engine.scenes().loadScene("EscenaJuego");
        engine.runFrame(0.0);
    }
};

void gameFrames(benchmark::State& state) {
    engine::WindowConfig config;
    config.vsync = false;
    config.resizable = false;
    auto window = engine::Window::open(config);
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    GameRun run(dataFolder("vorhask_bench_render_game"));
    auto renderer = engine::Renderer::create();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    renderer->setScreenSize(window->drawableSize());
    engine::QualitySettings::setLevel(static_cast<int>(state.range(0)));
    run.engine.addSystem(renderer.get());
    run.load();
    run.engine.runFor(0.5, 1.0 / 60.0);
    if (std::getenv("VORHASK_BENCH_HIDE_UI"))
        if (engine::GameObject* ui = run.engine.scenes().findById("ui_canvas"))
            ui->setActive(false);
    // The same view at every level, to look at: where the player wakes, before the walk.
    if (const char* folder = std::getenv("VORHASK_BENCH_PICTURES"); folder && *folder) {
        renderer->captureScreenshot(std::string(folder) + "/game_quality_" +
                                    std::to_string(state.range(0)) + ".png");
        run.engine.runFrame(1.0 / 60.0);
    }

    std::vector<double> frameSeconds;
    double swapSeconds = 0.0;
    renderer->setPassTiming(timingPasses());
    renderer->resetPassTimes();
    int heaviestDraws = 0, culled = 0;
    std::size_t heaviestTriangles = 0;
    int frame = 0;
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        // Turn about every two seconds of game time so the walk stays in the yard and the house.
        if (frame++ % 120 == 0)
            if (game::Joystick* j = game::Joystick::instance.get())
                j->SetOffset({frame % 240 < 120 ? 0.0f : 40.0f, 40.0f});
        const auto start = std::chrono::steady_clock::now();
        run.engine.runFrame(1.0 / 60.0);
        glFinish(); // count the drawing, not only the queueing
        const auto drawn = std::chrono::steady_clock::now();
        window->swap();
        swapSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - drawn).count();
        frameSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const engine::RenderStats& s = renderer->stats();
        if (s.triangles > heaviestTriangles) {
            heaviestTriangles = s.triangles;
            heaviestDraws = s.drawCalls;
        }
        culled = std::max(culled, s.batchesCulled);
    }
    const double cpuPerFrame =
        frameSeconds.empty() ? 0.0 : (processCpuSeconds() - cpuBefore) / frameSeconds.size();
    reportPasses(state, *renderer, swapSeconds, frameSeconds.size());
    std::sort(frameSeconds.begin(), frameSeconds.end());
    const double median = frameSeconds.empty() ? 0.0 : frameSeconds[frameSeconds.size() / 2];
    state.counters["fps_median"] = median > 0.0 ? 1.0 / median : 0.0;
    // Busy machines stretch the wall time; the CPU time a frame costs on every thread does not.
    state.counters["cpu_ms_per_frame"] = cpuPerFrame * 1000.0;
    state.counters["heaviest_draws"] = heaviestDraws;
    state.counters["heaviest_triangles"] = static_cast<double>(heaviestTriangles);
    state.counters["batches_culled_max"] = culled;
    state.SetLabel(engine::QualitySettings::current().name + " on " + renderer->glRenderer());
    run.engine.scenes().unloadAll();
    run.engine.removeSystem(renderer.get());
}

// Loading the game scene with the navmesh already in the cache (the second start on).
void sceneLoadWarm(benchmark::State& state) {
    GameRun run(dataFolder("vorhask_bench_load_warm"));
    run.load(); // fills the cache
    for (auto _ : state) {
        run.load();
        state.PauseTiming();
        run.engine.scenes().unloadAll();
        state.ResumeTiming();
    }
}

// Loading it with an empty cache (the first start): the navmesh is built.
void sceneLoadCold(benchmark::State& state) {
    const std::filesystem::path data = dataFolder("vorhask_bench_load_cold");
    GameRun run(data);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data / "cache");
        state.ResumeTiming();
        run.load();
        state.PauseTiming();
        run.engine.scenes().unloadAll();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(gameFrames)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(sceneLoadWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sceneLoadCold)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
