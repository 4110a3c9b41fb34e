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
