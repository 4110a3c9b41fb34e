// Calls by name: a console `call` line and an animation event reaching a component's method
// through its type description. A typed game component (the night counter) sits behind an
// object with several other components, as the game's objects do.
#include "engine/anim/AnimationEvents.h"
#include "engine/app/Console.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/EstadoEscena.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

namespace {

struct CallFixture {
    engine::Engine engine{1};
    engine::GameObject* object = nullptr;
    std::unique_ptr<engine::Console> console;

    CallFixture() {
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.scenes().loadEmptyScene();
        engine.scenes().applyPendingLoad();
        console = std::make_unique<engine::Console>(engine, 1.0 / 60.0);
        console->execute("spawn Escena Informacion Guardado EstadoEscena");
        object = engine.scenes().find("Escena");
    }
};

void consoleCall(benchmark::State& state) {
    CallFixture f;
    for (auto _ : state) {
        auto reply = f.console->execute("call Escena#EstadoEscena.AddNight()");
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(consoleCall);

void animationEvent(benchmark::State& state) {
    CallFixture f;
    engine::AnimationEvent event;
    event.function = "AddNight";
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::sendAnimationEvent(*f.object, event, "bench"));
}
BENCHMARK(animationEvent);

void callMethod(benchmark::State& state) {
    CallFixture f;
    auto* counter = f.object->getComponent<game::EstadoEscena>();
    for (auto _ : state)
        benchmark::DoNotOptimize(counter->callMethod("GetNightCount"));
}
BENCHMARK(callMethod);

} // namespace

BENCHMARK_MAIN();
