// The whole farm: its navmesh built from the game scene's own geometry on two threads (the
// scene read from its files, nothing run), and the heaviest view of the farm at night drawn in
// a 1280x720 window at the quality a software renderer starts with: the viewpoint with the most
// triangles of a fixed tour, its median frame rate and the process's peak resident memory.
// The second needs a display (run it under xvfb-run); pin it with taskset -c 0,1 for two cores.
// With VORHASK_BENCH_PICTURES set to a folder it saves the heaviest view at each level there.
#include "DesktopControls.h"
#include "engine/app/Application.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/NavGeometry.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavGraph.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

// The game scene's navigation input as the scene's graph collects it, and its settings.
struct FarmGeometry {
    engine::NavInputGeometry geometry;
    engine::NavBuildSettings settings;
};

FarmGeometry farmGeometry() {
    engine::Engine engine{1};
    engine::registerEngineComponents(engine.components());
    game::registerGameTypes(engine.components());
    engine.components().add<game::DesktopControls>();
    engine::LifecycleBatch batch;
    batch.abandon(); // read, never run
    engine::Scene scene{"EscenaJuego", -1};
    FarmGeometry out;
    if (!engine::SceneFile::load(engine::Assets::path("scenes/EscenaJuego.json"), scene))
        return out;
    const auto* graph = scene.findFirst<engine::NavGraph>(true);
    if (!graph) return out;
    out.settings = graph->settings;
    out.geometry = engine::collectSceneGeometry(scene, graph->layers);
    return out;
}

void farmNavmeshBuild(benchmark::State& state) {
    const FarmGeometry farm = farmGeometry();
    if (farm.geometry.vertices.empty()) {
        state.SkipWithError("the game scene did not load");
        return;
    }
    engine::NavBuildSettings settings = farm.settings;
    settings.buildThreads = static_cast<int>(state.range(0));
    engine::NavMesh mesh;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.build(farm.geometry, settings));
    state.counters["triangles"] = static_cast<double>(farm.geometry.indices.size() / 3);
    state.counters["polygons"] = mesh.polygonCount();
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

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

struct Viewpoint {
    glm::vec3 feet, target;
};

// The farm's widest views: the yard with the house and the outbuildings, from its corners.
const Viewpoint kTour[] = {
    {{0, 0, -12}, {0, 2, 9}},    {{-8, 0, -10}, {-20, 2, 8}}, {{10, 0, -10}, {16, 2, 8}},
    {{0, 0, -12}, {-9, 1, -22}}, {{0, 0, -12}, {12, 1, -30}}, {{6, 0, 18}, {0, 2, 27}},
    {{-12, 0, 0}, {12, 2, 8}},   {{26, 0, -3}, {0, 3, 9}},    {{-1.5f, 0, 6}, {1, 1, 13}},
    {{-14, 0, 18}, {6, 2, 4}},
};

void farmHeaviestView(benchmark::State& state) {
    engine::WindowConfig config;
    config.vsync = false;
    config.resizable = false;
    auto window = engine::Window::open(config);
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    engine::Engine engine{1};
    game::registerGameTypes(engine.components());
    engine.components().add<game::DesktopControls>();
    engine::RunOptions options;
    options.headless = true;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / "vorhask_bench_farm";
    std::filesystem::create_directories(data);
    options.dataDir = data.string();
    engine::RunServices services(engine, options);
    auto renderer = engine::Renderer::create();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    renderer->setScreenSize(window->drawableSize());
    engine::QualitySettings::setLevel(static_cast<int>(state.range(0)));
    engine.addSystem(renderer.get());
    engine.scenes().loadScene("EscenaJuego");
    engine.runFrame(0.0);
    game::Jugador* player = game::Jugador::find();
    game::SimpleCamController* look = game::SimpleCamController::instance.get();
    if (!player || !look) {
        state.SkipWithError("the game scene has no player");
        return;
    }
    auto standAt = [&](const Viewpoint& v) {
        player->transform().setPosition(v.feet + glm::vec3(0, 0.93f, 0));
        engine.runFor(0.2, 1.0 / 60.0);
        const glm::vec3 d = v.target - look->transform().position();
        look->desiredX = glm::degrees(std::atan2(d.x, d.z));
        look->desiredY = glm::degrees(std::atan2(-d.y, glm::length(glm::vec2{d.x, d.z})));
        engine.runFor(1.0, 1.0 / 60.0);
    };
    // The heaviest view: the viewpoint whose picture has the most triangles.
    const Viewpoint* heaviest = &kTour[0];
    std::size_t triangles = 0;
    for (const Viewpoint& v : kTour) {
        standAt(v);
        engine.runFrame(1.0 / 60.0);
        if (renderer->stats().triangles > triangles) {
            triangles = renderer->stats().triangles;
            heaviest = &v;
        }
    }
    standAt(*heaviest);
    // The heaviest view at every level, to look at, with the level measured last.
    if (const char* folder = std::getenv("VORHASK_BENCH_PICTURES"); folder && *folder) {
        const int measured = engine::QualitySettings::level();
        for (int level = 0; level < static_cast<int>(engine::QualitySettings::levels().size());
             ++level) {
            engine::QualitySettings::setLevel(level);
            engine.runFrame(1.0 / 60.0);
            renderer->captureScreenshot(std::string(folder) + "/farm_heaviest_quality_" +
                                        std::to_string(level) + ".png");
            engine.runFrame(1.0 / 60.0);
        }
        engine::QualitySettings::setLevel(measured);
        engine.runFrame(1.0 / 60.0);
    }
    std::vector<double> frameSeconds;
    double swapSeconds = 0.0;
    renderer->setPassTiming(timingPasses());
    renderer->resetPassTimes();
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        engine.runFrame(1.0 / 60.0);
        glFinish(); // count the drawing, not only the queueing
        const auto drawn = std::chrono::steady_clock::now();
        window->swap();
        swapSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - drawn).count();
        frameSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Busy machines stretch the wall time; the CPU time a frame costs on every thread does not.
    if (!frameSeconds.empty())
        state.counters["cpu_ms_per_frame"] =
            (processCpuSeconds() - cpuBefore) * 1000.0 / static_cast<double>(frameSeconds.size());
    reportPasses(state, *renderer, swapSeconds, frameSeconds.size());
    std::sort(frameSeconds.begin(), frameSeconds.end());
    const double median = frameSeconds.empty() ? 0.0 : frameSeconds[frameSeconds.size() / 2];
    state.counters["fps_median"] = median > 0.0 ? 1.0 / median : 0.0;
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["batches_drawn"] = renderer->stats().batchesDrawn;
    state.counters["hidden_by_rooms"] = renderer->stats().hiddenByRooms;
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
    state.counters["viewpoint"] = static_cast<double>(heaviest - kTour);
    state.SetLabel(engine::QualitySettings::current().name + " on " + renderer->glRenderer());
    engine.scenes().unloadAll();
    engine.removeSystem(renderer.get());
}

} // namespace

BENCHMARK(farmNavmeshBuild)->Arg(2)->ArgNames({"threads"})->Unit(benchmark::kMillisecond);
BENCHMARK(farmHeaviestView)
    ->Arg(0)
    ->ArgNames({"quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
