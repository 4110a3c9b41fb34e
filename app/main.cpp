// vorhask: parses the options, starts the engine, registers the game's types and runs.
#include "engine/app/Application.h"
#include "engine/core/Log.h"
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
    auto* script = cli.add_option("--script", options.script, "run console commands from a file")
                       ->check(CLI::ExistingFile);
    cli.add_flag("--console", options.console, "read console commands from standard input")
        ->excludes(script);
    cli.add_option("--data-dir", options.dataDir, "folder of the settings file");
    cli.add_option("--assets", options.assetsDir, "assets folder")->check(CLI::ExistingDirectory);
    CLI11_PARSE(cli, argc, argv);
    if (*seedOption) options.seed = seed;

    if (!options.headless) {
        engine::Log::info("no window backend in this build yet: running headless");
        options.headless = true;
    }

    const std::uint64_t chosen = engine::chooseSeed(options);
    engine::Engine engine(chosen);
    engine::Log::info("Vorhask's Farm {} seed={}", VORHASK_VERSION, chosen);
    game::registerGameTypes(engine.components());
    engine::AppServices services(engine, options);
    return engine::runHeadless(engine, options);
}
