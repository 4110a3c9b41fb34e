// Models: loading every model file the game ships (reading and parsing each .glb of
// assets/models; the fixtures of tests/fixtures/models while there are none), and ten skinned
// characters animating each frame of 1/60 s (clip sampling, bone transforms, skin matrices)
// on the first skinned model with a clip, or on a 17-bone test humanoid when none has one.
#include "engine/model/ModelFixtures.h"

#include "engine/anim/Animator.h"
#include "engine/core/BoundedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/GltfLoader.h"
#include "engine/model/ModelRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path sourceDir() {
    if (const char* dir = std::getenv("VORHASK_SOURCE_DIR"); dir && *dir) return dir;
    std::string here = __FILE__;
    here.resize(here.find_last_of('/'));
    return fs::path(here) / "..";
}

std::vector<fs::path> modelFiles() {
    std::vector<fs::path> files;
    for (const fs::path& folder :
         {sourceDir() / "assets" / "models", sourceDir() / "tests" / "fixtures" / "models"}) {
        if (!fs::exists(folder)) continue;
        for (const auto& item : fs::recursive_directory_iterator(folder))
            if (item.path().extension() == ".glb") files.push_back(item.path());
        if (!files.empty()) break;
    }
    return files;
}

void loadEveryModel(benchmark::State& state) {
    const std::vector<fs::path> files = modelFiles();
    if (files.empty()) {
        state.SkipWithError("no model files (set VORHASK_SOURCE_DIR to the source tree)");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const fs::path& file : files) {
            std::string error;
            auto text = engine::readBoundedFile(file, error);
            auto model = text ? engine::parseModel(*text, file.string(), error) : nullptr;
            if (!model) state.SkipWithError(error.c_str());
            bytes += text ? text->size() : 0;
            benchmark::DoNotOptimize(model);
        }
    }
    state.counters["models"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(loadEveryModel)->Unit(benchmark::kMillisecond);

// A model path and clip to animate: the game's first skinned model with a clip, else the test
// humanoid written to a scratch file (the fixtures are too small to stand for a character).
std::pair<std::string, std::string> characterToAnimate() {
    const fs::path shipped = sourceDir() / "assets" / "models";
    for (const fs::path& file : modelFiles()) {
        if (file.string().rfind(shipped.string(), 0) != 0) continue; // a fixture, not a character
        std::string error;
        auto text = engine::readBoundedFile(file, error);
        auto model = text ? engine::parseModel(*text, file.string(), error) : nullptr;
        if (model && !model->skins.empty() && !model->clips.empty())
            return {fs::absolute(file).string(), model->clips.front()->name};
    }
    const fs::path scratch = fs::temp_directory_path() / "vorhask-bench-humanoid.glb";
    std::ofstream(scratch, std::ios::binary) << modeltest::toGlb(modeltest::humanoid());
    return {scratch.string(), "walk"};
}

// Hears the walk's footsteps, as a character's own component does.
class Footsteps : public engine::Behaviour {
    ENGINE_COMPONENT(Footsteps, engine::Behaviour)
public:
    int steps = 0;
    void OnStep() { ++steps; }
    static void describe(engine::Describe<Footsteps>& d) { d.method(ENGINE_MEMBER(OnStep)); }
};

void tenSkinnedCharacters(benchmark::State& state) {
    engine::Engine engine(1);
    engine::installModelClipLoader();
    const auto [path, clipName] = characterToAnimate();
    auto clip = engine::loadAnimationClip(path + "#" + clipName);
    if (!clip) {
        state.SkipWithError(("no clip in " + path).c_str());
        return;
    }
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back({clipName, clip, 1.0f});
    std::vector<engine::SkinnedMeshRenderer*> skins;
    engine::Scene& scene = engine.scenes().activeScene();
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& g = scene.createObject("Character" + std::to_string(i));
        g.transform().setPosition({static_cast<float>(i) * 2.0f, 0, 0});
        auto& model = g.addComponent<engine::ModelRenderer>();
        model.model = path;
        model.onFieldsChanged();
        g.addComponent<Footsteps>();
        auto& animator = g.addComponent<engine::Animator>();
        animator.setController(controller);
        animator.play(clipName, static_cast<float>(i) * 0.1f);
        for (auto* s : scene.findAll<engine::SkinnedMeshRenderer>())
            if (std::find(skins.begin(), skins.end(), s) == skins.end()) skins.push_back(s);
    }
    for (auto _ : state) {
        engine.runFrame(1.0 / 60.0);
        for (engine::SkinnedMeshRenderer* s : skins)
            s->updateSkinMatrices();
    }
    state.counters["skins"] = static_cast<double>(skins.size());
}
BENCHMARK(tenSkinnedCharacters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
