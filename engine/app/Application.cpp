// Start-up of the run's services and the headless runs.
#include "engine/app/Application.h"

#include "engine/anim/AnimationClip.h"
#include "engine/app/EngineModules.h"
#include "engine/audio/AudioManager.h"
#include "engine/physics/Physics.h"

#include "engine/app/Console.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/AppServices.h"
#include "engine/services/AnalyticsFile.h"
#include "engine/services/CrashReport.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace engine {

std::uint64_t chooseSeed(const RunOptions& options) {
    return options.seed ? *options.seed : Random::clockSeed();
}

RunServices::RunServices(Engine& engine, const RunOptions& options)
    : engine_(engine), physics_(std::make_unique<PhysicsWorld>()) {
    registerEngineComponents(engine.components());
    NavMesh::setDefaultBuildThreads(options.navThreads);
    if (!options.assetsDir.empty()) Assets::setDirectory(options.assetsDir);
    Log::info("assets from {}", Assets::directory().string());
    // Before any scene loads: listeners and sources find the manager when they wake. The cues
    // come from the assets folder in use, so an installed game has its sounds.
    audio_ = AudioManager::createForGame(options.headless, engine.random().seed(),
                                         Assets::path("audio/cues.json").string());
    engine.addSystem(audio_.get());
    // The layer names come first: scene files name layers.
    projectLoaded_ = ProjectSettings::loadFromAssets();
    setAnimationAssetRoot(Assets::path("animations"));

    // One folder for everything the run writes: the settings here, pictures and logs through
    // AppServices. Without a user data folder the settings stay in memory.
    std::filesystem::path folder = options.dataDir;
    if (folder.empty()) {
        const char* env = std::getenv("VORHASK_DATA_DIR");
        folder = env && *env ? std::filesystem::path(env) : Prefs::defaultFolder();
    }
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (folder.empty() || ec) {
        Log::error("no user data folder{}{}; settings are kept in memory only",
                   folder.empty() ? "" : " at " + folder.string(), ec ? ": " + ec.message() : "");
        prefs_ = std::make_unique<Prefs>();
    } else {
        prefs_ = std::make_unique<Prefs>(folder / Prefs::fileName);
        AppServices::setPersistentDataPath(folder.string());
        // Baked data the game can make again (navmeshes), beside the settings.
        NavGraph::setRunCacheFolder((folder / "cache").string());
    }
    Prefs::install(prefs_.get());

    // Crash reports and analytics stay on this machine, in the data folder.
    if (!folder.empty() && !ec) {
        CrashReport::noticePrevious(folder);
        CrashReport::install(folder, VORHASK_VERSION, engine.random().seed());
    }
    analytics_ =
        std::make_unique<AnalyticsFile>(folder.empty() || ec ? std::filesystem::path() : folder);
    analytics_->setEnabled(prefs_->getInt(analyticsPrefsKey, 1) != 0);
    setAnalyticsService(analytics_.get());
    registerAnalyticsCommands(engine);

    languages_.loadFolder(Assets::path("lang"));
    const std::string language = languages_.chooseDefault(Languages::systemLocales());
    if (!language.empty()) languages_.setCurrent(language);
    Localization::install(&languages_);

    SceneFile::registerSceneList(Assets::path("scenes/scenes.json"), engine.scenes());
}

RunServices::~RunServices() {
    // The scenes go first, while the services their components use still exist.
    engine_.scenes().unloadAll();
    engine_.removeSystem(audio_.get());
    if (Localization::languages() == &languages_) Localization::install(nullptr);
    if (&Prefs::current() == prefs_.get()) Prefs::install(nullptr);
    NavGraph::setRunCacheFolder({});
    Layers::resetToDefaults();
    AppServices::setPersistentDataPath({});
    if (&analytics() == analytics_.get()) setAnalyticsService(nullptr);
    CrashReport::uninstall();
}

void RunServices::registerAnalyticsCommands(Engine& engine) {
    ConsoleCommands& commands = registeredConsoleCommands(engine);
    AnalyticsFile* sink = analytics_.get();
    Prefs* prefs = prefs_.get();
    commands.add(
        "analytics", "analytics [<count> | on | off]", [sink, prefs](std::string_view args) {
            const std::string_view arg = console::trim(args);
            if (arg == "on" || arg == "off") {
                sink->setEnabled(arg == "on");
                prefs->setInt(analyticsPrefsKey, arg == "on" ? 1 : 0);
                return okReply(arg == "on");
            }
            std::size_t count = 10;
            if (!arg.empty()) {
                const std::optional<double> n = console::parseNumber(arg);
                if (!n || *n < 0 || *n > 1000 || *n != static_cast<double>(static_cast<int>(*n)))
                    return errorReply("analytics: give a count from 0 to 1000, on or off");
                count = static_cast<std::size_t>(*n);
            }
            Json lines = Json::array();
            for (const std::string& line : sink->recent(count))
                lines.push_back(Json::parse(line));
            return okReply(std::move(lines));
        });
    // Plays a crash for the crash-report test: the process dies of an abort.
    commands.add("crash", "crash", [](std::string_view) -> ConsoleReply {
        Log::error("crash asked for on the console");
        std::raise(SIGABRT);
        return okReply();
    });
}

int runHeadless(Engine& engine, const RunOptions& options) {
    if (!options.script.empty() || options.console) {
        Console console(engine, options.frameSeconds, options.controls);
        return options.console ? console.runInteractive(std::cin, std::cout)
                               : console.runScript(options.script, std::cout);
    }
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
