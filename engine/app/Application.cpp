// The headless run of the game loop.
#include "engine/app/Application.h"

#include "engine/core/Log.h"

namespace engine {

std::uint64_t chooseSeed(const RunOptions& options) {
    return options.seed ? *options.seed : Random::clockSeed();
}

int runHeadless(Engine& engine, const RunOptions& options) {
    SceneManager& scenes = engine.scenes();
    if (!options.startScene.empty()) {
        if (!scenes.loadScene(options.startScene)) return 2;
    } else if (!scenes.sceneNames().empty()) {
        scenes.loadScene(scenes.sceneNames().front());
    }
    // The first frame switches to the start scene; the rest play it.
    engine.runFrame(0.0);
    engine.runFor(options.seconds, options.frameSeconds);
    Log::info("headless run ended after {} frames, {:.2f} s of game time",
              engine.time().frameCount(), engine.time().time());
    return 0;
}

} // namespace engine
