// vorhask: parses the options, starts the engine, registers the game's types and runs.
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DemoScene.h"
#include "engine/platform/WindowApp.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Widgets.h"
#include "game/GameTypes.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

int main(int argc, char** argv) {
    CLI::App cli{"Vorhask's Farm: a first-person horror escape game"};
    cli.set_version_flag("--version", std::string(VORHASK_VERSION));
    engine::RunOptions options;
    std::uint64_t seed = 0;
    cli.add_flag("--headless", options.headless, "run without a window or audio device");
    auto* seedOption = cli.add_option("--seed", seed, "seed of the run's random numbers");
    cli.add_option("--dt", options.frameSeconds, "frame time of headless runs, in seconds")
        ->check(CLI::Range(0.001, 0.25));
    cli.add_option("--seconds", options.seconds, "length of a headless run, in seconds")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", options.startScene, "scene to start in (name)");
    CLI11_PARSE(cli, argc, argv);
    if (*seedOption) options.seed = seed;

    if (!options.headless) { // a window with the demo scene until the game's scenes exist
        engine::Engine engine(engine::chooseSeed(options));
        game::registerGameTypes(engine.components());
        engine::registerRenderComponents(engine.components());
        engine::registerUiComponents(engine.components());
        engine::WindowRunOptions window;
        window.onStart = [&] { engine::buildDemoScene(engine.scenes().activeScene()); };
        return engine::runWindowed(engine, window);
    }

    const std::uint64_t chosen = engine::chooseSeed(options);
    engine::Engine engine(chosen);
    engine::Log::info("Vorhask's Farm {} seed={}", VORHASK_VERSION, chosen);
    game::registerGameTypes(engine.components());
    engine::registerRenderComponents(engine.components()); // scenes name them headless too
    engine::registerUiComponents(engine.components());
    return engine::runHeadless(engine, options);
}
