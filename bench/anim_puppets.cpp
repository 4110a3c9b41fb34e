// Frame cost of animation and tweens: 50 walking puppets of 15 bones (with footstep events)
// and 500 running tweens, each frame of 1/60 s; and each half alone.
#include "engine/anim/Animator.h"
#include "engine/anim/Puppet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void useSourceAssets() {
    if (std::getenv("VORHASK_SOURCE_DIR")) return;
    // Run from a build folder: the clips are beside this file's source tree.
    std::string here = __FILE__;
    here.resize(here.find_last_of('/'));
    engine::setAnimationAssetRoot(here + "/../assets/animations");
}

void addPuppets(engine::Engine& engine, int count) {
    engine::Scene& scene = engine.scenes().activeScene();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& p = engine::createPuppet(scene, "Puppet" + std::to_string(i));
        p.transform().setPosition({static_cast<float>(i % 10) * 2.0f, 0, (i / 10) * 2.0f});
        auto* animator = p.getComponent<engine::Animator>();
        // A mix of gaits, some of them mid-blend, at different phases.
        animator->play(i % 3 == 0 ? "run" : "walk", static_cast<float>(i) * 0.137f);
        if (i % 5 == 0) animator->crossFade("idle", 2.0f);
    }
}

void addTweens(engine::Engine& engine, int count) {
    engine::Scene& scene = engine.scenes().activeScene();
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = scene.createObject("Prop" + std::to_string(i)).transform();
        const float f = static_cast<float>(i);
        switch (i % 4) {
        case 0:
            engine::tween::move(t, {f, 2, 0}, 1.0f + f * 0.001f)
                .setLoops(-1, engine::LoopType::Yoyo);
            break;
        case 1:
            engine::tween::rotate(t, {0, 360, 0}, 2.0f, engine::RotateMode::Additive)
                .setEase(engine::Ease::Linear)
                .setLoops(-1);
            break;
        case 2:
            engine::tween::jump(t, {f, 0, 3}, 0.5f, 2, 1.5f).setLoops(-1, engine::LoopType::Yoyo);
            break;
        default:
            engine::tween::scale(t, 2.0f, 0.7f)
                .setEase(engine::Ease::InOutElastic)
                .setLoops(-1, engine::LoopType::Yoyo);
            break;
        }
    }
}

void runFrames(benchmark::State& state, int puppets, int tweens) {
    useSourceAssets();
    engine::Log::setMinimumLevel(engine::LogLevel::Warning); // footsteps are logged at info
    engine::Engine engine(1);
    addPuppets(engine, puppets);
    addTweens(engine, tweens);
    engine.runFor(0.5); // past the first frames' start-up work
    for (auto _ : state)
        engine.runFrame(1.0 / 60.0);
    state.counters["puppets"] = puppets;
    state.counters["tweens"] = tweens;
}

void BM_PuppetsAndTweens(benchmark::State& state) {
    runFrames(state, 50, 500);
}
void BM_PuppetsOnly(benchmark::State& state) {
    runFrames(state, 50, 0);
}
void BM_TweensOnly(benchmark::State& state) {
    runFrames(state, 0, 500);
}

BENCHMARK(BM_PuppetsAndTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PuppetsOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweensOnly)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
