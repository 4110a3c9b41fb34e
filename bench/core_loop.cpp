// One frame of the core loop: 2,000 objects, 1,000 updating components, 500 pending invokes and
// 500 running routines.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Behaviour {
    ENGINE_COMPONENT(Spinner, engine::Behaviour)
public:
    float angle = 0.0f;

    // Never returns, so a started routine still counts as running when the counters are read after
    // the loop. It adds to the same angle that update() turns.
    engine::Routine pulse(float period) {
        for (;;) {
            co_await engine::wait(period);
            angle += 1.0f;
        }
    }

protected:
    void update() override {
        angle += 90.0f * engine::gameTime().deltaTime();
        transform().setLocalEulerAngles({0.0f, angle, 0.0f});
    }
};

class Idle : public engine::Behaviour {
    ENGINE_COMPONENT(Idle, engine::Behaviour)
};

// Builds the load once, then times whole engine frames over it. 100 rooms with 19 props each make
// 100 + 1900 = 2000 objects. The first 1000 props update, which takes rooms 0 to 51 and 12 props
// of room 52; the other 900 are Idle.
void CoreLoopFrame(benchmark::State& state) {
    engine::Engine engine(1);
    engine::Scene& scene = engine.scenes().activeScene();
    std::vector<Spinner*> spinners;
    std::vector<Idle*> idles;
    for (int room = 0; room < 100; ++room) {
        engine::GameObject& parent = scene.createObject("Room" + std::to_string(room));
        for (int i = 0; i < 19; ++i) {
            engine::GameObject& g = scene.createObject("Prop", &parent.transform());
            if (spinners.size() < 1000)
                spinners.push_back(&g.addComponent<Spinner>());
            else
                idles.push_back(&g.addComponent<Idle>());
        }
    }
    while (scene.objectCount() < 2000)
        idles.push_back(&scene.createObject("Extra").addComponent<Idle>());
    // i stays below 500, within the 1000 spinners and the 900 idles. The periods run from 0.1 s to
    // 0.599 s, so the wake-ups spread over many frames.
    for (int i = 0; i < 500; ++i) {
        // Far in the future: they stay pending for the whole benchmark.
        idles[static_cast<std::size_t>(i)]->invoke("Later", 1e6f, [] {});
        spinners[static_cast<std::size_t>(i)]->startRoutine(
            spinners[static_cast<std::size_t>(i)]->pulse(0.1f + 0.001f * static_cast<float>(i)));
    }
    // Runs before the timing, so that one-time work of the first frame stays out of the figure.
    engine.runFrame(1.0 / 60.0);
    for (auto _ : state)
        engine.runFrame(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(scene.objectCount());
    state.counters["updating"] = static_cast<double>(spinners.size());
    state.counters["invokes"] = static_cast<double>(engine.scheduler().pendingInvokes());
    state.counters["routines"] = static_cast<double>(engine.scheduler().runningRoutines());
}
BENCHMARK(CoreLoopFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
