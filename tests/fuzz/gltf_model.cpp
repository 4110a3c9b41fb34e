// Fuzzes the model loader: the input read as a .glb or .gltf file, and what loads is used the
// way the game uses it (every clip sampled, every skinned vertex placed).
#include "FuzzInput.h"

#include "engine/model/GltfLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog quiet;
    std::string error;
    auto model = engine::parseModel(fuzz::text(data, size), "fuzz.glb", error);
    if (!model) return 0;
    for (const auto& clip : model->clips)
        for (const engine::BoneTrack& track : clip->tracks)
            engine::AnimationClip::sample(track, clip->length * 0.5f);
    for (const engine::ModelNode& node : model->nodes) {
        if (node.mesh < 0 || node.skin < 0) continue;
        const engine::ModelSkin& skin = model->skins[static_cast<std::size_t>(node.skin)];
        for (const auto& prim : model->meshes[static_cast<std::size_t>(node.mesh)].primitives)
            for (std::size_t v = 0; v < prim.mesh->vertices.size(); ++v)
                engine::skinnedPosition(*prim.mesh, v, skin.inverseBind);
    }
    return 0;
}
