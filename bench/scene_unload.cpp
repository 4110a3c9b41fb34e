// Unloading a scene of many top-level objects: the scene manager destroys its roots one by one.
// Linear in the root count (the time per root stays flat from 5,000 to 80,000 roots).
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {

void BM_UnloadRoots(benchmark::State& state) {
    engine::Engine engine(1);
    const int roots = static_cast<int>(state.range(0));
    engine.scenes().registerScene("Flat", 0, [roots](engine::Scene& scene) {
        for (int i = 0; i < roots; ++i)
            scene.createObject("Prop");
        return true;
    });
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().loadScene("Flat");
        engine.scenes().applyPendingLoad();
        engine.scenes().loadEmptyScene("Empty");
        state.ResumeTiming();
        engine.scenes().applyPendingLoad(); // destroys every root of "Flat"
    }
    state.SetItemsProcessed(state.iterations() * roots);
}
BENCHMARK(BM_UnloadRoots)->Arg(5'000)->Arg(20'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
