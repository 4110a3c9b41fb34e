// The butcher in the game scene, headless. One decision of his with the player in sight (the
// sight ray, the distance rule, a state change into the chase and the chase's way test):
// target under 20 us. A frame of the game scene while he chases the player across the living
// room (path following, animation, his capsule in the physics world), next to the same frame with
// him switched off: the difference is his share, target under 0.2 ms of logic and physics.
#include "DesktopControls.h"
#include "characters/VorhaskBehaviour.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/GameTypes.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using game::VorhaskBehaviour;
using S = VorhaskBehaviour::VorhaskState;

// The game scene loaded and started, the player inside the house, the butcher at work.
struct GameScene {
    engine::Engine engine{1};
    std::unique_ptr<engine::RunServices> services;
    game::Jugador* player = nullptr;
    VorhaskBehaviour* butcher = nullptr;

    explicit GameScene(const char* folder) {
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::RunOptions options;
        options.headless = true;
        options.dataDir = (std::filesystem::temp_directory_path() / folder).string();
        services = std::make_unique<engine::RunServices>(engine, options);
        engine.scenes().loadScene("EscenaJuego");
        engine.runFrame(0.0);
        for (int i = 0; i < 90; ++i)
            engine.runFrame(1.0 / 60.0); // he is reset after 1 s
        player = game::Jugador::find();
        butcher = VorhaskBehaviour::instance.get();
        if (player) player->entranceCompleted = true;
    }
    bool ready() const { return player && butcher && butcher->state() != S::NONE; }
    void placePlayer(const glm::vec3& at, float yaw) {
        player->transform().setPosition(at);
        player->transform().setEulerAngles({0, yaw, 0});
        engine::Physics::syncTransforms();
    }
};

void BM_ButcherDecision(benchmark::State& state) {
    GameScene g("vorhask_bench_butcher_decision");
    if (!g.ready()) {
        state.SkipWithError("the game scene has no butcher at work");
        return;
    }
    // In the kitchen, 3 m apart, the player looking at him.
    g.butcher->teleport({3.7f, 0.0f, 5.0f});
    g.placePlayer({3.7f, 0.93f, 8.0f}, 180.0f);
    g.engine.runFrame(1.0 / 60.0);
    for (auto _ : state) {
        g.butcher->setState(S::IDLE);
        g.butcher->lastTimeSeenPlayer = -20.0f;
        g.butcher->IA();
        if (g.butcher->state() != S::FOLLOWING_TARGET) {
            const std::string why = g.butcher->canSeeTarget ? "he saw the player but did not chase"
                                                            : "he did not see the player";
            state.SkipWithError(why.c_str());
            break;
        }
    }
}
BENCHMARK(BM_ButcherDecision)->Unit(benchmark::kMicrosecond);

// Frames of the whole scene; with `chasing` he hunts the player, who jumps to the far end of the
// living room whenever he comes within 3 m, without him the object is switched off.
void gameSceneFrames(benchmark::State& state, bool chasing) {
    GameScene g(chasing ? "vorhask_bench_butcher_chase" : "vorhask_bench_butcher_off");
    if (!g.ready()) {
        state.SkipWithError("the game scene has no butcher at work");
        return;
    }
    const glm::vec3 ends[2] = {{-4.5f, 0.93f, 12.5f}, {0.5f, 0.93f, 5.5f}};
    int end = 0;
    g.placePlayer(ends[end], 0.0f);
    if (chasing) {
        g.butcher->teleport({-2.0f, 0.0f, 9.0f});
        g.butcher->ChangeState(S::FOLLOWING_TARGET);
    } else {
        g.butcher->gameObject().setActive(false);
    }
    int chaseFrames = 0;
    for (auto _ : state) {
        g.engine.runFrame(1.0 / 60.0);
        if (!chasing) continue;
        if (g.butcher->state() == S::FOLLOWING_TARGET) ++chaseFrames;
        const glm::vec3 him = g.butcher->position();
        if (VorhaskBehaviour::GetDistanceBetween(him, g.player->transform().position()) < 3.0f) {
            end = 1 - end;
            g.placePlayer(ends[end], end == 0 ? 0.0f : 180.0f);
        }
        if (g.butcher->state() == S::ATTACK) {
            state.SkipWithError("he caught the player: the frames stopped measuring a chase");
            break;
        }
    }
    if (chasing)
        state.counters["chasing"] =
            static_cast<double>(chaseFrames) /
            static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

void BM_GameSceneFrameButcherChasing(benchmark::State& state) {
    gameSceneFrames(state, true);
}
void BM_GameSceneFrameButcherOff(benchmark::State& state) {
    gameSceneFrames(state, false);
}
BENCHMARK(BM_GameSceneFrameButcherChasing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneFrameButcherOff)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
