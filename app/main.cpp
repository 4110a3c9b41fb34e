// vorhask: parses the options, starts the engine, registers the game's types and runs.
#include "DemoScene.h"
#include "DesktopControls.h"
#include "FloorPlan.h"
#include "characters/CharacterConsole.h"
#include "effects/EffectsConsole.h"
#include "engine/app/Application.h"
#include "engine/app/ContentCheck.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Log.h"
#include "engine/core/Product.h"
#include "engine/data/Assets.h"
#include "engine/data/ConsoleCommands.h"
#include "engine/data/Schema.h"
#include "engine/platform/WindowApp.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "ui/CustomMessage.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// A window can only open where there is a display to show it on.
bool displayAvailable() {
    // Both variables are tested for null and for the empty string: getenv returns null for an
    // unset variable, and DISPLAY="" names no display either.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// The game scene's on-screen controls, for the console's `input` commands.
engine::ConsoleControls gameControls() {
    engine::ConsoleControls c;
    // These strings name objects of the game scene and are not checked by the compiler, so
    // renaming a control in the scene means changing its path here too.
    c.joystick = "@ui_canvas/joystick";
    c.joystickRange = 100.0f; // the joystick's MovementRange
    const std::string hud = "@ui_canvas/";
    // Each pair maps the word a console command uses to the path of the object on the canvas:
    // "hand" stands for "@ui_canvas/mano".
    c.buttons = {{"hand", hud + "mano"},
                 {"drop", hud + "dejar_caer"},
                 {"throw", hud + "lanzar"},
                 {"crouch", hud + "agacharse"},
                 {"hide", hud + "esconderse"},
                 {"shoot", hud + "disparar"},
                 {"pause", hud + "configuracion"},
                 {"hints", hud + "hints"},
                 {"picture", hud + "snapshot_button"}};
    // The part before '#' names the object, the part after it a component and one of its fields.
    c.lookYaw = "@camara_rig#SimpleCamController.desiredX";
    c.lookPitch = "@camara_rig#SimpleCamController.desiredY";
    c.lookEnabled = "@camara_rig#SimpleCamController.canLook";
    return c;
}

// A seed is a whole number from 0 to 2^64 - 1, written in decimal digits only: a sign or a
// value out of range is refused rather than wrapped or saturated.
std::optional<std::uint64_t> parseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // The empty test comes first because front() needs at least one character.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed: 18446744073709551616 sets the out-of-range error, while "12a" parses
    // as 12 without an error but stops at the 'a', before the end.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// A number of seconds within [low, high] (high: none when infinite), with a plain message.
CLI::Validator secondsIn(double low, double high, const std::string& what) {
    // The lambda captures by copy because the validator is kept by the option and runs during
    // parsing, long after the `what` passed here may be gone.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // The whole text has to be consumed: "0.5s" reads as 0.5, stops at the 's' and is
            // refused.
            if (error != std::errc() || stop != end)
                return "'" + text + "' is not a number of seconds";
            // Both bounds are allowed values: with 0.001 to 0.25, a text of 0.25 passes and 0.3 is
            // refused. An infinite `high` can't be exceeded, so only the lower bound counts then.
            if (value < low || value > high) {
                const std::string range = high == std::numeric_limits<double>::infinity()
                                              ? fmt::format("{} or more", low)
                                              : fmt::format("from {} to {}", low, high);
                return fmt::format("{} is out of range: {} is {} seconds", text, what, range);
            }
            // For CLI11 an empty string means the value is accepted; any other text is the error
            // message.
            return {};
        },
        "SECONDS");
}

// The scenes --scene can name, for the help text: those of the assets' scene list, and "demo".
std::string sceneNamesHelp() {
    std::ifstream in(engine::Assets::path("scenes/scenes.json"));
    // The `false` turns exceptions off: a missing or malformed file gives a discarded value, which
    // is not an object, so the help still prints with "none found in" and the folder.
    const engine::Json list = engine::Json::parse(in, nullptr, false);
    std::string names;
    if (list.is_object() && list.contains("scenes") && list["scenes"].is_array())
        for (const engine::Json& scene : list["scenes"])
            if (scene.is_object() && scene.contains("name") && scene["name"].is_string())
                names += scene["name"].get<std::string>() + ", ";
    // Either branch ends in a comma and a space, so "demo" can follow directly: names A and B give
    // "A, B, demo".
    return "Scenes for --scene (the first is the default): " +
           (names.empty()
                ? std::string("none found in ") + engine::Assets::directory().string() + ", "
                : names) +
           "demo (the renderer's test scene).";
}

// The game's component types and the executable's own desktop controls.
void registerGameComponents(engine::Engine& engine) {
    // Shared by the --schema path and the normal run, so a type registered here appears in both.
    game::registerGameTypes(engine.components());
    engine.components().add<game::DesktopControls>();
    game::registerEffectsCommands(engine::registeredConsoleCommands(engine));
    game::registerCharacterConsoleCommands(engine::registeredConsoleCommands(engine));
}

} // namespace

// The modes are tried in a fixed order: schema, content check, floor plan, headless run, window.
// The exit code is 2 when the assets or the chosen scene can't be used, 1 when the content check
// finds problems or the plan can't be written; the two run functions supply their own.
int main(int argc, char** argv) {
    CLI::App cli{"Vorhask's Farm: a first-person horror escape game"};
    cli.set_version_flag("--version", std::string(VORHASK_VERSION));
    // Options copy these defaults when they are added, so this must come before the first
    // add_option. Where the variable's initial value would tell the user little, default_str
    // replaces the text shown in the help.
    cli.option_defaults()->always_capture_default();
    // The function itself is passed, not its result, so the scene list is read only when the help
    // text is built.
    cli.footer(sceneNamesHelp);
    engine::RunOptions options;
    std::string seedText;
    cli.add_flag("--headless", options.headless,
                 "run without a window or audio device (the default without a display)");
    // The seed is taken as text so that parseSeed alone decides what is valid, instead of CLI11's
    // own number conversion.
    auto* seedOption =
        cli.add_option("--seed", seedText,
                       "seed of the run's random numbers, 0 to 18446744073709551615 (default: "
                       "from the clock, printed)")
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    return parseSeed(text) ? std::string()
                                           : "'" + text +
                                                 "' is not a seed: give a whole number from 0 "
                                                 "to 18446744073709551615";
                },
                "SEED"));
    cli.add_option("--dt", options.frameSeconds, "frame time of headless runs, in seconds")
        ->check(secondsIn(0.001, 0.25, "a frame time"))
        ->default_str("1/60");
    cli.add_option("--seconds", options.seconds,
                   "length of a headless run; with a window, > 0 closes it after that long")
        ->check(secondsIn(0.0, std::numeric_limits<double>::infinity(), "a run's length"));
    // Kept to tell a length given by the user from the default one, which a windowed run must not
    // take as its closing time.
    auto* secondsGiven = cli.get_option("--seconds");
    cli.add_option("--scene", options.startScene, "scene to start in (its name, listed below)")
        ->default_str("the first of the list");
    // The file must exist when the options are parsed. --console excludes this option, so giving
    // both is a parse error.
    auto* script = cli.add_option("--script", options.script, "run console commands from a file")
                       ->check(CLI::ExistingFile);
    cli.add_flag("--console", options.console, "read console commands from standard input")
        ->excludes(script);
    cli.add_option("--data-dir", options.dataDir, "folder of the settings file and the pictures")
        ->default_str("the user data folder");
    cli.add_option("--assets", options.assetsDir, "assets folder")
        ->check(CLI::ExistingDirectory)
        ->default_str("VORHASK_ASSETS, else " + engine::Assets::directory().string());
    cli.add_option("--nav-threads", options.navThreads,
                   "threads that build navmeshes (0: one per core, at most 8)")
        ->check(CLI::Range(0, 64));
    bool checkContent = false;
    cli.add_flag("--check-content", checkContent,
                 "load every scene and prefab, print what is wrong with them, exit 1 if anything");
    std::string floorPlan;
    cli.add_option("--floor-plan", floorPlan,
                   "draw the game scene seen from above into a PNG file");
    std::string screenshots;
    cli.add_option("--screenshots", screenshots, "folder where F12 saves pictures of the window")
        ->check(CLI::ExistingDirectory)
        ->default_str("the data folder");
    bool schema = false;
    cli.add_flag("--schema", schema, "print every component type's description as JSON and exit");
    // This macro returns from main on a parse error and also for --help and --version, so nothing
    // below runs in those cases.
    CLI11_PARSE(cli, argc, argv);
    // The validator has already accepted the text, so parseSeed yields a value here. Without
    // --seed the field keeps its initial state and chooseSeed settles the number.
    if (*seedOption) options.seed = parseSeed(seedText);
    options.controls = gameControls();

    // Console input implies a headless run. Testing it before the display avoids the "no display"
    // message when a script was asked for.
    if (!options.headless && (!options.script.empty() || options.console)) options.headless = true;
    if (!options.headless && !displayAvailable()) {
        engine::Log::info("no display: running headless");
        options.headless = true;
    }

    // Uses a short-lived engine with a fixed seed and returns before any RunServices exists, so
    // the engine's own component types are registered explicitly here.
    if (schema) {
        engine::Engine engine(1);
        engine::registerEngineComponents(engine.components());
        registerGameComponents(engine);
        std::cout << engine::dumpJson(engine::schemaJson(engine.components()), 2) << '\n';
        return 0;
    }

    engine::Product::set({"Vorhask's Farm", "Vorhask", "VorhaskFarm"});
    // The number is logged below, so a run seeded from the clock can be repeated by passing it to
    // --seed.
    const std::uint64_t chosen = engine::chooseSeed(options);
    engine::Engine engine(chosen);
    engine::Log::info("Vorhask's Farm {} seed={}", VORHASK_VERSION, chosen);
    registerGameComponents(engine);
    // Neither mode shows a window. This has to be set before RunServices is built, since it
    // receives the options.
    if (checkContent || !floorPlan.empty()) options.headless = true;
    // Declared after the engine it refers to, so it is destroyed first.
    engine::RunServices services(engine, options);
    // Comes before the project test below, so that an unreadable project.json is listed as one
    // more problem with exit code 1 and the scenes and prefabs are still checked.
    if (checkContent) {
        std::vector<engine::ContentProblem> problems;
        if (!services.projectLoaded())
            problems.push_back({engine::Assets::path("project.json").string(), "", "",
                                "the project settings cannot be read (the log says why)"});
        for (engine::ContentProblem& p : engine::ContentCheck::run(
                 engine::Assets::path("scenes/scenes.json"), engine::Assets::path("prefabs")))
            problems.push_back(std::move(p));
        for (const engine::ContentProblem& p : problems)
            std::cout << p.text() << "\n";
        std::cout << "content check: " << problems.size() << " problem"
                  << (problems.size() == 1 ? "" : "s") << " in "
                  << engine::Assets::directory().string() << std::endl;
        return problems.empty() ? 0 : 1;
    }
    if (!services.projectLoaded()) {
        std::cerr << "vorhask: the assets folder " << engine::Assets::directory().string()
                  << " has no usable project.json (the log above says why); give the game's "
                     "assets with --assets DIR or VORHASK_ASSETS\n";
        return 2;
    }
    // "demo" is built by code and needs no scene list, so it is let through with an empty one.
    if (engine.scenes().sceneNames().empty() && options.startScene != "demo") {
        std::cerr << "vorhask: the assets folder " << engine::Assets::directory().string()
                  << " registers no scene (scenes/scenes.json); give the game's assets with "
                     "--assets DIR or VORHASK_ASSETS\n";
        return 2;
    }
    // The plan is drawn from this fixed scene whatever --scene names.
    if (!floorPlan.empty()) return game::writeFloorPlan("EscenaJuego", floorPlan) ? 0 : 1;
    if (options.headless) return engine::runHeadless(engine, options);

    // The window starts in the chosen scene (the first of the build list by default); "demo"
    // is the renderer's own test scene.
    engine::WindowRunOptions window;
    // Without --seconds the window keeps its own default length.
    if (*secondsGiven) window.seconds = options.seconds;
    window.screenshotFolder = screenshots;
    window.onScreenshot = [](const std::string& file) {
        // The scene on display may have no message box; the notice is then skipped.
        if (game::CustomMessage* box = game::CustomMessage::find())
            box->ShowMessage("picture_saved", file, 3.0f);
    };
    engine::SceneManager& scenes = engine.scenes();
    std::string start = options.startScene;
    // An empty name is not "demo", so an empty list would already have ended the run above.
    if (start.empty()) start = scenes.sceneNames().front(); // the list is not empty here
    const std::vector<std::string> names = scenes.sceneNames();
    // Checked before the window opens, so a mistyped name ends with a logged error and code 2.
    if (start != "demo" && std::find(names.begin(), names.end(), start) == names.end()) {
        engine::Log::error("no scene named '{}' is registered", start);
        return 2;
    }
    // The quality stored in the settings; on the first start, the one the machine's renderer
    // suggests (software rasterisers start at the lowest), stored for the settings to show.
    engine::Prefs& prefs = services.prefs();
    // The overlay's state is read here and written back at each toggle, as 0 or 1, so it carries
    // over to the next run.
    window.overlay = prefs.getInt("frame_stats", 0) != 0;
    window.onOverlay = [&prefs](bool on) { prefs.setInt("frame_stats", on ? 1 : 0); };
    // Captures by reference: `prefs`, `scenes` and `start` have to outlive the run, which they do
    // because runWindowed is called from this same function.
    window.onStart = [&] {
        if (const engine::Renderer* renderer = engine::Renderer::current()) {
            // The suggestion is stored only when the key is missing, so a level chosen by the
            // player is not overwritten.
            if (!prefs.hasKey("quality")) {
                const int suggested =
                    engine::QualitySettings::suggestedLevel(renderer->glRenderer());
                engine::Log::info("first start on '{}': quality level {}", renderer->glRenderer(),
                                  suggested);
                prefs.setInt("quality", suggested);
            }
            // Applied before the scene is loaded or built below, so the level is already set when
            // its objects are created.
            engine::QualitySettings::setLevel(prefs.getInt("quality", 0));
        }
        if (start == "demo")
            engine::buildDemoScene(scenes.activeScene());
        else
            scenes.loadScene(start);
    };
    return engine::runWindowed(engine, window);
}
