// The audio manager's frame cost: 64 playing 3D voices that follow moving objects, advanced and
// sent to the backend once per frame (null backend, and OpenAL Soft on its loopback output with
// and without mixing the frame's samples).
#include "engine/audio/AudioManager.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

enum class Output { Null, Loopback, LoopbackMixed };

void voices3D(benchmark::State& state, Output output) {
    engine::Engine engine(1);
    std::unique_ptr<engine::AudioBackend> backend;
    engine::OpenAlBackend* loop = nullptr;
    if (output != Output::Null) {
        auto al = engine::OpenAlBackend::openLoopback(22050);
        if (!al) {
            state.SkipWithError("no OpenAL loopback output");
            return;
        }
        loop = al.get();
        backend = std::move(al);
    }
    engine::AudioManager audio(std::move(backend), 1);
    if (!audio.loadCues(VORHASK_CUES_FILE)) {
        state.SkipWithError("the cue file does not load");
        return;
    }
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < 64; ++i) {
        engine::Transform& t = engine.scenes().activeScene().createObject("Source").transform();
        t.setPosition({static_cast<float>(i % 8) * 3.0f, 0.0f, static_cast<float>(i / 8) * 3.0f});
        // Loops, so that all 64 keep playing however long the benchmark runs.
        audio.playCueAttached(i % 2 ? "TV" : "alarm", t);
        movers.push_back(&t);
    }
    if (audio.playingVoiceCount() != 64) {
        state.SkipWithError("the voices did not start (is the bank built?)");
        return;
    }
    std::vector<float> mix;
    float time = 0.0f;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        for (std::size_t i = 0; i < movers.size(); ++i)
            movers[i]->translate({std::sin(time + static_cast<float>(i)) * 0.05f, 0.0f, 0.02f});
        audio.setListenerPose({std::sin(time) * 5.0f, 1.7f, 10.0f});
        audio.advance(1.0f / 60.0f);
        audio.sync();
        if (output == Output::LoopbackMixed) loop->render(mix, 22050 / 60);
    }
    state.counters["voices"] = audio.playingVoiceCount();
}

BENCHMARK_CAPTURE(voices3D, null_backend, Output::Null)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(voices3D, openal_loopback, Output::Loopback)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(voices3D, openal_loopback_mixed, Output::LoopbackMixed)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
