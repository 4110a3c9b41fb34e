// Application: what the game executable sets up around the engine (assets folder, settings
// store, languages, the scene list) and the headless runs: a timed run, a script or the
// console. Headless runs use a fixed frame time, no window and no audio device.
#pragma once

#include "engine/app/ConsoleInput.h"
#include "engine/core/Engine.h"
#include "engine/data/Localization.h"
#include "engine/data/Prefs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct RunOptions {
    bool headless = false;
    std::optional<std::uint64_t> seed; // from the clock (and printed) when not given
    double frameSeconds = 1.0 / 60.0;  // --dt: the fixed frame time of headless runs
    double seconds = 10.0;             // how long a headless run without a script lasts
    std::string startScene;            // empty: the first scene of the build list
    std::string script;                // --script: commands to run, then exit
    bool console = false;              // --console: commands from standard input
    std::string dataDir;               // --data-dir: where the settings file lives
    std::string assetsDir;             // --assets: the assets folder
    int navThreads = 0;                // --nav-threads: navmesh build threads (0: per core)
    ConsoleControls controls;          // the game's on-screen controls, for `input` commands
};

// Chooses the seed the run uses (the given one or one from the clock).
std::uint64_t chooseSeed(const RunOptions& options);

// The services a run needs besides the engine; installed while this lives.
class RunServices {
public:
    // Points the asset look-ups at the chosen folder, applies the project settings (layers),
    // opens the settings store in the data folder, reads the languages (current one from the
    // system's locales) and registers the scenes of assets/scenes/scenes.json. Problems are logged;
    // the run goes on with what works.
    RunServices(Engine& engine, const RunOptions& options);
    ~RunServices();
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    // Whether the assets' project settings were read; a run without them cannot load the
    // game's scenes (their layers are named there), so the executable stops.
    bool projectLoaded() const { return projectLoaded_; }
    Prefs& prefs() { return *prefs_; }
    Languages& languages() { return languages_; }
    // The prefs key of the analytics opt-out (1 records, 0 does not; recording by default).
    static constexpr const char* analyticsPrefsKey = "analytics";

private:
    void registerAnalyticsCommands(Engine& engine);

    Engine& engine_;
    std::unique_ptr<class PhysicsWorld> physics_; // every run has physics, headless or not
    std::unique_ptr<class AudioManager> audio_;   // the null output when headless
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<class AnalyticsFile> analytics_; // the local analytics sink
    Languages languages_;
    bool projectLoaded_ = false;
};

// Runs a headless session: the script, the console, or else a plain run of `seconds` in the
// start scene. Returns the process exit code.
int runHeadless(Engine& engine, const RunOptions& options);

} // namespace engine
