// Building a scene of 5,000 objects from its JSON text: parsing the text, building the objects
// and their components, and writing their fields with references resolved. The text is already
// in memory (no file is read) and nothing wakes. Target: under 100 ms.
#include "engine/core/Engine.h"
#include "engine/data/SceneFile.h"
#include "game/GameTypes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 500 rooms of ten objects each: a room root with nine children, some with components that
// point at other objects of the room.
std::string farmScene(int objects) {
    engine::Json rooms = engine::Json::array();
    const int perRoom = 10;
    for (int r = 0; r < objects / perRoom; ++r) {
        const std::string room = "Room" + std::to_string(r);
        engine::Json children = engine::Json::array();
        for (int i = 1; i < perRoom; ++i) {
            engine::Json child = {{"name", "Prop" + std::to_string(i)},
                                  {"tag", "Untagged"},
                                  {"layer", i % 4},
                                  {"transform",
                                   {{"position", {i * 0.5, 0.0, r * 2.0}},
                                    {"rotation", {0.0, i * 10.0, 0.0}},
                                    {"scale", {1.0, 1.0, 1.0}}}}};
            if (i % 3 == 0)
                child["components"] = {
                    {{"type", "Posicionar"},
                     {"fields",
                      {{"objetivo", "/" + room + "/Prop" + std::to_string(i - 1)},
                       {"copiarPosicion", true},
                       {"copiarRotacion", false}}}}};
            else if (i % 3 == 1)
                child["components"] = {
                    {{"type", "Informacion"}, {"fields", {{"informacion", "prop of " + room}}}}};
            children.push_back(std::move(child));
        }
        rooms.push_back({{"name", room},
                         {"transform", {{"position", {0.0, 0.0, r * 3.0}}}},
                         {"components",
                          {{{"type", "Guardado"},
                            {"fields",
                             {{"padre", nullptr},
                              {"posicion_local", {0.0, 0.0, r * 3.0}},
                              {"rotacion_local", {0.0, 0.0, 0.0}}}}}}},
                         {"children", std::move(children)}});
    }
    return engine::Json{{"objects", std::move(rooms)}}.dump();
}

void BM_LoadSceneFile5000(benchmark::State& state) {
    engine::Engine engine(1);
    game::registerGameTypes(engine.components());
    const std::string text = farmScene(5000);
    std::size_t built = 0;
    for (auto _ : state) {
        engine::Scene scene("Farm", 0);
        {
            engine::LifecycleBatch batch; // as the scene manager builds it; nothing wakes
            batch.abandon();
            const engine::Json doc = engine::Json::parse(text);
            if (!engine::SceneFile::loadJson(doc, "farm.json", scene))
                state.SkipWithError("load failed");
        }
        built = scene.objectCount();
        benchmark::DoNotOptimize(built);
    }
    state.counters["objects"] = static_cast<double>(built);
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB of JSON");
}
BENCHMARK(BM_LoadSceneFile5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
