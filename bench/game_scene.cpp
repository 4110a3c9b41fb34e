// The game scene headless: one frame of its logic and physics with the player walking on the
// joystick (target: under 0.5 ms), and ten seconds of game time at the headless frame time of
// 1/60 s, reported as how many times faster than real time it runs (target: at least 100).
#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "game/GameTypes.h"
#include "player/Joystick.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <memory>

namespace {

// The run's services as a headless game has them, and the game scene loaded and started.
struct GameScene {
    engine::Engine engine{1};
    engine::PhysicsWorld world;
    std::unique_ptr<engine::AudioManager> audio;
    engine::LogCapture log{true};

    GameScene() {
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        audio = engine::AudioManager::createForGame(true, 1);
        engine.addSystem(audio.get());
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
        engine.scenes().loadScene("EscenaJuego");
        engine.runFrame(0.0);
        engine.runFor(1.0, 1.0 / 60.0);
    }
    ~GameScene() {
        engine.scenes().unloadAll();
        engine.removeSystem(audio.get());
    }
    // Pushes the knob forwards: the player walks (and, in time, against a wall).
    void walk(glm::vec2 knob) {
        if (game::Joystick* j = game::Joystick::instance.get()) j->SetOffset(knob);
    }
};

// How far the player's body has come from where it stood.
float walked(GameScene& scene, const glm::vec3& from) {
    engine::GameObject* body = scene.engine.scenes().find("/Jugador");
    return body ? glm::distance(body->transform().position(), from) : 0.0f;
}

void BM_GameSceneFrame(benchmark::State& state) {
    GameScene scene;
    const glm::vec3 start = scene.engine.scenes().find("/Jugador")->transform().position();
    int frame = 0;
    for (auto _ : state) {
        // Turn about every two seconds so the walk stays in the yard and the house.
        if (frame++ % 120 == 0) scene.walk({frame % 240 < 120 ? 0.0f : 40.0f, 40.0f});
        scene.engine.runFrame(1.0 / 60.0);
    }
    // A second of frames or more walks the player well away from the start.
    if (state.iterations() >= 60 && walked(scene, start) < 1.0f)
        state.SkipWithError("the player did not walk");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessGameTenSeconds(benchmark::State& state) {
    GameScene scene;
    scene.walk({0.0f, 40.0f});
    for (auto _ : state)
        scene.engine.runFor(10.0, 1.0 / 60.0);
    // Game seconds per wall-clock second.
    state.counters["times_real_time"] = benchmark::Counter(
        10.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGameTenSeconds)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
