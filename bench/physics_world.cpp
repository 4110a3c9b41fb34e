// Physics in a farm-sized world: 2,000 static boxes (buildings, fences, furniture) over a
// 200 m square and 200 dynamic bodies. Measures a raycast, a fixed step with every body awake
// and one character-controller move; and, in a world of its own, a fixed step with 1,000 crates
// resting on a floor (target: under 0.5 ms), where the bodies sleep and the cost left is the
// contact events' bookkeeping. Run from the release build.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

struct FarmWorld {
    Engine engine{11};
    PhysicsWorld world;
    std::vector<Rigidbody*> bodies;
    std::vector<std::pair<glm::vec3, glm::vec3>> rays; // origin, direction
    CharacterController* walker = nullptr;

    FarmWorld() {
        Scene& scene = engine.scenes().activeScene();
        Random& rnd = engine.random();
        GameObject& ground = scene.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().setSize({220, 1, 220});
        for (int i = 0; i < 2000; ++i) {
            GameObject& g = scene.createObject("Static");
            g.setLayer(1);
            const glm::vec3 size(rnd.range(0.3f, 4.0f), rnd.range(0.3f, 3.0f),
                                 rnd.range(0.3f, 4.0f));
            g.transform().setPosition(
                {rnd.range(-100.0f, 100.0f), size.y / 2, rnd.range(-100.0f, 100.0f)});
            g.transform().setEulerAngles({0, rnd.range(0.0f, 360.0f), 0});
            g.addComponent<BoxCollider>().setSize(size);
        }
        for (int i = 0; i < 200; ++i) {
            GameObject& g = scene.createObject("Loose");
            g.setLayer(5);
            g.transform().setPosition(
                {rnd.range(-100.0f, 100.0f), rnd.range(4.0f, 8.0f), rnd.range(-100.0f, 100.0f)});
            if (i % 2)
                g.addComponent<BoxCollider>().setSize(glm::vec3(rnd.range(0.2f, 0.8f)));
            else
                g.addComponent<SphereCollider>().setRadius(rnd.range(0.1f, 0.4f));
            bodies.push_back(&g.addComponent<Rigidbody>());
        }
        GameObject& w = scene.createObject("Walker");
        w.transform().setPosition({0, 0.1f, 0});
        walker = &w.addComponent<CharacterController>();
        walker->setCenter({0, 1, 0});
        for (int i = 0; i < 1024; ++i) {
            const float yaw = rnd.range(0.0f, 6.2831853f);
            const float pitch = rnd.range(-0.3f, 0.1f);
            rays.emplace_back(
                glm::vec3(rnd.range(-100.0f, 100.0f), 1.7f, rnd.range(-100.0f, 100.0f)),
                glm::vec3(std::cos(yaw) * std::cos(pitch), std::sin(pitch),
                          std::sin(yaw) * std::cos(pitch)));
        }
        for (int i = 0; i < 50; ++i) // let the loose bodies land
            world.step(0.02f);
    }
};

FarmWorld& farm() {
    static auto* f = new FarmWorld(); // kept for the whole run
    return *f;
}

void BM_Raycast(benchmark::State& state) {
    FarmWorld& f = farm();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const auto& [origin, dir] = f.rays[i++ & 1023];
        auto hit = Physics::raycast(origin, dir, 30.0f);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FixedStepAllAwake(benchmark::State& state) {
    FarmWorld& f = farm();
    for (auto _ : state) {
        for (Rigidbody* rb : f.bodies)
            rb->wakeUp();
        f.world.step(0.02f);
    }
    int awake = 0;
    for (Rigidbody* rb : f.bodies)
        awake += !rb->isSleeping();
    state.counters["awake"] = awake;
}
BENCHMARK(BM_FixedStepAllAwake)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Our own share of a step: finding what moved among 2,200 colliders and 200 bodies.
void BM_SyncWhenNothingMoved(benchmark::State& state) {
    farm();
    for (auto _ : state)
        Physics::syncTransforms();
}
BENCHMARK(BM_SyncWhenNothingMoved)->Unit(benchmark::kMicrosecond);

// A crate that counts its landings, as the game's props do for their knock sounds (it does not
// listen for stays).
class Crate : public Behaviour, public PhysicsCallbacks {
    ENGINE_COMPONENT(Crate, Behaviour)
public:
    int landings = 0;
    void onCollisionEnter(const Collision&) override { ++landings; }
    static void describe(Describe<Crate>&) {}
};

// 1,000 crates on a floor in a grid of 32 by 32, settled and asleep.
struct RestingWorld {
    Engine engine{12};
    PhysicsWorld world;
    std::vector<Rigidbody*> bodies;

    RestingWorld() {
        engine.components().add<Crate>();
        Scene& scene = engine.scenes().activeScene();
        GameObject& floor = scene.createObject("Floor");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>().setSize({100, 1, 100});
        for (int i = 0; i < 1000; ++i) {
            GameObject& g = scene.createObject("Crate");
            g.transform().setPosition({static_cast<float>(i % 32) * 1.5f - 24.0f, 0.3f,
                                       static_cast<float>(i / 32) * 1.5f - 24.0f});
            g.addComponent<BoxCollider>().setSize(glm::vec3(0.6f));
            g.addComponent<Crate>();
            bodies.push_back(&g.addComponent<Rigidbody>());
        }
        for (int i = 0; i < 200; ++i) // long enough for every crate to fall asleep
            world.step(0.02f);
    }
};

void BM_FixedStepResting(benchmark::State& state) {
    RestingWorld w;
    for (auto _ : state)
        w.world.step(0.02f);
    int asleep = 0;
    for (Rigidbody* rb : w.bodies)
        asleep += rb->isSleeping();
    state.counters["asleep"] = asleep;
}
BENCHMARK(BM_FixedStepResting)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_CharacterMove(benchmark::State& state) {
    FarmWorld& f = farm();
    CharacterController& cc = *f.walker;
    int i = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(i++) * 0.01f;
        cc.move(glm::vec3(std::cos(a) * 0.1f, -0.05f, std::sin(a) * 0.1f));
        if ((i & 4095) == 0) cc.transform().setPosition({0, 0.1f, 0});
    }
}
BENCHMARK(BM_CharacterMove)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
