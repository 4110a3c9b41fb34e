// The `model` console command.
#include "engine/model/ModelConsole.h"

#include "engine/data/ConsoleCommands.h"
#include "engine/model/GltfLoader.h"

namespace engine {

namespace {

// Answers a console command with a JSON summary of one model file. The handler goes through the
// same cached loader the game uses, walks the resulting skins, clips and meshes, and replies with
// their figures, or with the loader's reason when the load fails. Registration ties it to the
// command name.
ConsoleReply modelInfo(std::string_view args) {
    const std::string path(console::trim(args));
    if (path.empty()) return errorReply("model: give a model file (models/cerdo.glb)");
    std::string error;
    const auto model = loadModel(path, error);
    if (!model) return errorReply("model: " + error);
    Json joints = Json::array();
    // Joints are listed skin by skin without merging, so a bone shared by two skins appears twice.
    for (const ModelSkin& skin : model->skins)
        for (int j : skin.joints)
            joints.push_back(model->nodes[static_cast<std::size_t>(j)].path);
    Json clips = Json::object();
    for (const auto& clip : model->clips) {
        Json events = Json::array();
        for (const AnimationEvent& e : clip->events)
            events.push_back({{"time", e.time}, {"function", e.function}});
        clips[clip->name] = {{"length", clip->length}, {"loop", clip->loop}, {"events", events}};
    }
    std::size_t triangles = 0;
    // Each mesh counts once however many nodes draw it.
    for (const ModelMesh& mesh : model->meshes)
        for (const ModelPrimitive& p : mesh.primitives)
            triangles += p.mesh->triangleCount();
    return okReply({{"file", path},
                    {"nodes", model->nodes.size()},
                    {"meshes", model->meshes.size()},
                    {"triangles", triangles},
                    {"joints", joints},
                    {"clips", clips}});
}

} // namespace

void registerModelConsoleCommands(ConsoleCommands& commands) {
    commands.add("model", "model <file under the assets folder>", modelInfo);
}

} // namespace engine
