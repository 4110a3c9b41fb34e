// The model renderer's node tree and its meshes.
#include "engine/model/ModelRenderer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/model/GltfLoader.h"
#include "engine/model/ModelPoseFollower.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <fmt/format.h>

namespace engine {

// Turns a loaded model into live game objects below the component's own object and keeps them in
// step with its fields. Waking builds the tree; a field change rebuilds it if the file name
// differs from the last one built, and otherwise updates the existing renderers. Each build clears
// the old tree, creates the objects, then attaches the renderers.
void ModelRenderer::describe(Describe<ModelRenderer>& d) {
    d.field(ENGINE_MEMBER(model)).doc("model file under the assets folder (models/cerdo.glb)");
    d.field(ENGINE_MEMBER(castShadows)).doc("its meshes throw shadows from the directional light");
    d.field(ENGINE_MEMBER(isStatic))
        .doc("its meshes join the static batches; never moved while enabled");
    d.readOnly("nodes", [](const ModelRenderer& r) {
         return r.loaded_ ? static_cast<int>(r.loaded_->nodes.size()) : 0;
     }).doc("objects built for the model's nodes; 0 until it loads");
}

std::vector<std::string> ModelRenderer::validate() const {
    std::vector<std::string> problems = Base::validate();
    std::string error;
    // An empty name passes, meaning no model is chosen. The quiet overload hands back the reason
    // for the problem list.
    if (!model.empty() && !loadModel(model, error))
        problems.push_back("model does not load: " + error);
    return problems;
}

void ModelRenderer::awake() {
    build();
}

void ModelRenderer::onFieldsChanged() {
    if (builtFrom_ != model) {
        build();
        return;
    }
    // The same model: its renderers take the new switches, the bones stay the same objects.
    for (const Ref<GameObject>& root : roots_) {
        GameObject* g = root.get();
        if (!g) continue;
        for (MeshRenderer* r : g->getComponentsInChildren<MeshRenderer>(true)) {
            r->castShadows = castShadows;
            // A skinned renderer is a MeshRenderer too, so the search returns it; the cast keeps
            // it out of static batching, because its bones move its vertices.
            if (!dynamic_cast<SkinnedMeshRenderer*>(r)) r->isStatic = isStatic;
            r->onFieldsChanged();
        }
    }
}

void ModelRenderer::clear() {
    // Every tree built here or copied with this object goes now: taken out of the hierarchy at
    // once, so that bones found by path are the new ones, and destroyed at the end of the frame.
    std::vector<GameObject*> parts;
    // Collected first and detached afterwards, since detaching changes the child list this loop
    // walks.
    for (Transform* child : transform().children())
        if (child->gameObject().getComponent<ModelPart>()) parts.push_back(&child->gameObject());
    for (GameObject* part : parts) {
        part->setActive(false);
        part->transform().setParent(nullptr, false);
        destroy(part);
    }
    roots_.clear();
    loaded_.reset();
}

void ModelRenderer::build() {
    clear();
    // Recorded before loading, so after a failed load a change to another field does not try the
    // same file again.
    builtFrom_ = model;
    if (model.empty()) return;
    loaded_ = loadModel(model);
    SKIP_IF(!loaded_,
            fmt::format("'{}' shows no model: {} did not load", gameObject().name(), model));
    const Model& m = *loaded_;
    Scene& scene = gameObject().scene();
    // Objects first (parents before children), then the meshes, whose skins name other nodes.
    std::vector<GameObject*> made(m.nodes.size(), nullptr);
    std::vector<int> order;
    for (int root : m.roots)
        order.push_back(root);
    // Breadth first, with the list serving as its own queue: root 0 with children 1 and 2, and 3
    // under 1, gives 0, 1, 2, 3. The loop goes by index because appending children may reallocate
    // the list.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ModelNode& node = m.nodes[static_cast<std::size_t>(order[i])];
        // The parent's entry is already filled, because a node joins the queue only when its
        // parent is handled.
        Transform* parent = node.parent < 0
                                ? &transform()
                                : &made[static_cast<std::size_t>(node.parent)]->transform();
        GameObject& g = scene.createObject(node.name, parent);
        g.transform().setLocalPosition(node.position);
        g.transform().setLocalRotation(node.rotation);
        g.transform().setLocalScale(node.scale);
        // Indexed by node number, not by queue position, so that parents and joints can be looked
        // up directly. Nodes that no root leads to stay null.
        made[static_cast<std::size_t>(order[i])] = &g;
        // Marking the roots is enough for clear(), as everything below leaves with them.
        if (node.parent < 0) {
            g.addComponent<ModelPart>();
            roots_.emplace_back(&g);
        }
        for (int child : node.children)
            order.push_back(child);
    }
    for (int index : order) {
        const ModelNode& node = m.nodes[static_cast<std::size_t>(index)];
        if (node.mesh < 0) continue;
        GameObject& g = *made[static_cast<std::size_t>(index)];
        const ModelMesh& mesh = m.meshes[static_cast<std::size_t>(node.mesh)];
        // A node "Body" with three primitives draws the first itself and the others on "Body_1"
        // and "Body_2", which move with it as its children.
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            GameObject& holder =
                p == 0 ? g : scene.createObject(fmt::format("{}_{}", node.name, p), &g.transform());
            const ModelPrimitive& prim = mesh.primitives[p];
            MeshRenderer* renderer = nullptr;
            if (node.skin >= 0) {
                const ModelSkin& skin = m.skins[static_cast<std::size_t>(node.skin)];
                auto& skinned = holder.addComponent<SkinnedMeshRenderer>();
                std::vector<Ref<Transform>> joints;
                // Joint order must stay that of the skin, because the inverse bind matrices are
                // matched to joints by index.
                for (int j : skin.joints)
                    joints.emplace_back(&made[static_cast<std::size_t>(j)]->transform());
                skinned.setSkin(std::move(joints), skin.inverseBind);
                renderer = &skinned;
            } else {
                renderer = &holder.addComponent<MeshRenderer>();
                renderer->isStatic = isStatic;
            }
            renderer->material = prim.material;
            renderer->castShadows = castShadows;
            renderer->setCustomMesh(prim.mesh);
        }
    }
}

void registerModelComponents(ComponentRegistry& registry) {
    registry.add<ModelRenderer>();
    registry.add<ModelPart>();
    registry.add<ModelPoseFollower>();
    installModelClipLoader();
}

} // namespace engine
