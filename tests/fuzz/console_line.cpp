// Fuzzes console lines against a small scene (an object with engine components); each input is
// one line or several.
#include "FuzzInput.h"

#include "engine/app/Console.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/data/Prefs.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* engine = [] {
        auto* e = new engine::Engine(1);
        engine::registerEngineComponents(e->components());
        return e;
    }();
    static engine::Prefs* prefs = [] {
        auto* p = new engine::Prefs(); // in memory: nothing is written
        engine::Prefs::install(p);
        return p;
    }();
    fuzz::QuietLog quiet;
    // A long frame keeps the largest allowed `step` short to run.
    engine::Console console(*engine, 1.0);
    console.execute("scene empty");
    console.execute("spawn Box BoxCollider Rigidbody AudioSource");
    std::istringstream lines{std::string(fuzz::text(data, size))};
    std::string line;
    for (int n = 0; n < 8 && std::getline(lines, line); ++n)
        console.execute(line);
    prefs->deleteAll();
    return 0;
}
