// Finding one object of a farm-sized scene (100 rooms of 20 props, 2,100 objects): by stable id,
// by absolute path, and by a bare name as the console does (which must look at every object to
// know that the name is not shared).
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct Farm {
    engine::Engine engine{1};
    Farm() {
        engine::Scene& scene = engine.scenes().activeScene();
        for (int room = 0; room < 100; ++room) {
            const std::string r = "Room" + std::to_string(room);
            engine::GameObject& parent = scene.createObject(r);
            parent.setId("room" + std::to_string(room));
            for (int i = 0; i < 20; ++i) {
                engine::GameObject& g =
                    scene.createObject("Prop" + std::to_string(i), &parent.transform());
                g.setId(parent.id() + "/prop" + std::to_string(i));
            }
        }
    }
};

void FindById(benchmark::State& state) {
    Farm farm;
    for (auto _ : state)
        benchmark::DoNotOptimize(farm.engine.scenes().findById("room97/prop19"));
}
BENCHMARK(FindById);

void FindByPath(benchmark::State& state) {
    Farm farm;
    for (auto _ : state)
        benchmark::DoNotOptimize(farm.engine.scenes().find("/Room97/Prop19"));
}
BENCHMARK(FindByPath);

void FindByUniqueNameAsTheConsoleDoes(benchmark::State& state) {
    Farm farm;
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SceneFile::findObject("Room97", error));
}
BENCHMARK(FindByUniqueNameAsTheConsoleDoes);

} // namespace

BENCHMARK_MAIN();
