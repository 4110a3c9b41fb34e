// Renderer benchmark: the demo scene (26.6k triangles, four lights, fog, shadows off
// and on, two walking puppets, a blinking eye, the navmesh's debug lines, UI) drawn at 1280x720
// in a window; under Mesa's llvmpipe this is software rendering. Needs a display (run it under
// xvfb-run when there is none).
#include "DemoScene.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace {

// The puppets' clips, also when the benchmark runs from outside the source tree.
void useSourceAssets() {
    if (std::getenv("VORHASK_SOURCE_DIR")) return;
    std::string here = __FILE__;
    here.resize(here.find_last_of('/'));
    engine::setAnimationAssetRoot(here + "/../assets/animations");
}

void demoFrame(benchmark::State& state) {
    engine::Engine eng(1);
    engine::WindowConfig config;
    config.vsync = false;
    config.resizable = false;
    auto window = engine::Window::open(config);
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    auto renderer = engine::Renderer::create();
    if (!renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    renderer->setScreenSize(window->drawableSize());
    engine::QualitySettings::setLevel(static_cast<int>(state.range(0)));
    useSourceAssets();
    engine::buildDemoScene(eng.scenes().activeScene());
    eng.addSystem(renderer.get());
    eng.runFrame(1.0 / 60.0);
    for (auto _ : state) {
        eng.runFrame(1.0 / 60.0);
        glFinish(); // count the drawing, not only the queueing
        window->swap();
    }
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    eng.removeSystem(renderer.get());
}

// The floor under every frame: clearing the window and presenting it (on Xvfb a copy of the
// picture to the X server), with nothing drawn.
void presentOnly(benchmark::State& state) {
    engine::WindowConfig config;
    config.vsync = false;
    config.resizable = false;
    auto window = engine::Window::open(config);
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        window->swap();
    }
}

} // namespace

BENCHMARK(presentOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(demoFrame)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
