// Fuzzes the scene loader: a scene file read from disk, built with every engine component type.
#include "FuzzInput.h"

#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* engine = [] {
        auto* e = new engine::Engine(1);
        engine::registerEngineComponents(e->components());
        return e;
    }();
    fuzz::QuietLog quiet;
    const auto file = fuzz::writeScratch("scene.json", fuzz::text(data, size));
    engine::Scene scene("Fuzz", -1);
    std::string error;
    if (engine::SceneFile::load(file, scene, &error)) {
        // What loaded writes back and loads again.
        const engine::Json saved = engine::SceneFile::save(scene);
        engine::Scene again("Again", -1);
        engine::SceneFile::loadJson(saved, "saved", again, &error);
    }
    (void)engine;
    return 0;
}
