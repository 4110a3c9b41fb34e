// vorhask: parses the options, starts the engine, registers the game's types and runs.
#include "DemoScene.h"
#include "DesktopControls.h"
#include "engine/app/Application.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Product.h"
#include "engine/data/Schema.h"
#include "engine/platform/WindowApp.h"
#include "game/GameTypes.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A window can only open where there is a display to show it on.
bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The game scene's on-screen controls, for the console's `input` commands.
engine::ConsoleControls gameControls() {
    engine::ConsoleControls c;
    c.joystick = "/UI_Canvas/Controles/Joystick";
    c.joystickRange = 100.0f; // the joystick's MovementRange
    const std::string hud = "/UI_Canvas/Controles/";
    c.buttons = {{"hand", hud + "Mano"},           {"drop", hud + "DejarCaer"},
                 {"throw", hud + "Lanzar"},        {"crouch", hud + "Agacharse"},
                 {"hide", hud + "Esconderse"},     {"shoot", hud + "Disparar"},
                 {"pause", hud + "Configuracion"}, {"hints", hud + "Hints"}};
    c.lookYaw = "/CamaraRig#SimpleCamController.desiredX";
    c.lookPitch = "/CamaraRig#SimpleCamController.desiredY";
    c.lookEnabled = "/CamaraRig#SimpleCamController.canLook";
    return c;
}

// The game's component types and the executable's own desktop controls.
void registerGameComponents(engine::Engine& engine) {
    game::registerGameTypes(engine.components());
    engine.components().add<game::DesktopControls>();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Vorhask's Farm: a first-person horror escape game"};
    cli.set_version_flag("--version", std::string(VORHASK_VERSION));
    engine::RunOptions options;
    std::uint64_t seed = 0;
    cli.add_flag("--headless", options.headless, "run without a window or audio device");
    auto* seedOption = cli.add_option("--seed", seed, "seed of the run's random numbers");
    cli.add_option("--dt", options.frameSeconds, "frame time of headless runs, in seconds")
        ->check(CLI::Range(0.001, 0.25));
    cli.add_option("--seconds", options.seconds,
                   "length of a headless run; with a window, > 0 closes it after that long")
        ->check(CLI::NonNegativeNumber);
    auto* secondsGiven = cli.get_option("--seconds");
    cli.add_option("--scene", options.startScene, "scene to start in (name)");
    auto* script = cli.add_option("--script", options.script, "run console commands from a file")
                       ->check(CLI::ExistingFile);
    cli.add_flag("--console", options.console, "read console commands from standard input")
        ->excludes(script);
    cli.add_option("--data-dir", options.dataDir, "folder of the settings file");
    cli.add_option("--assets", options.assetsDir, "assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--nav-threads", options.navThreads,
                   "threads that build navmeshes (0: one per core, at most 8)")
        ->check(CLI::Range(0, 64));
    std::string screenshots;
    cli.add_option("--screenshots", screenshots, "folder where F12 saves pictures of the window")
        ->check(CLI::ExistingDirectory);
    bool schema = false;
    cli.add_flag("--schema", schema, "print every component type's description as JSON and exit");
    CLI11_PARSE(cli, argc, argv);
    if (*seedOption) options.seed = seed;
    options.controls = gameControls();

    if (!options.headless && (!options.script.empty() || options.console)) options.headless = true;
    if (!options.headless && !displayAvailable()) {
        engine::Log::info("no display: running headless");
        options.headless = true;
    }

    if (schema) {
        engine::Engine engine(1);
        engine::registerEngineComponents(engine.components());
        registerGameComponents(engine);
        std::cout << engine::dumpJson(engine::schemaJson(engine.components()), 2) << '\n';
        return 0;
    }

    engine::Product::set({"Vorhask's Farm", "Vorhask", "VorhaskFarm"});
    const std::uint64_t chosen = engine::chooseSeed(options);
    engine::Engine engine(chosen);
    engine::Log::info("Vorhask's Farm {} seed={}", VORHASK_VERSION, chosen);
    registerGameComponents(engine);
    engine::RunServices services(engine, options);
    if (!services.projectLoaded()) return 2; // the error names the file
    if (options.headless) return engine::runHeadless(engine, options);

    // The window starts in the chosen scene (the first of the build list by default); "demo"
    // is the renderer's own test scene.
    engine::WindowRunOptions window;
    if (*secondsGiven) window.seconds = options.seconds;
    window.screenshotFolder = screenshots;
    engine::SceneManager& scenes = engine.scenes();
    std::string start = options.startScene;
    if (start.empty() && !scenes.sceneNames().empty()) start = scenes.sceneNames().front();
    const std::vector<std::string> names = scenes.sceneNames();
    if (!start.empty() && start != "demo" &&
        std::find(names.begin(), names.end(), start) == names.end()) {
        engine::Log::error("no scene named '{}' is registered", start);
        return 2;
    }
    window.onStart = [&] {
        if (start.empty() || start == "demo")
            engine::buildDemoScene(scenes.activeScene());
        else
            scenes.loadScene(start);
    };
    return engine::runWindowed(engine, window);
}
