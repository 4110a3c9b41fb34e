// ModelRenderer: shows a model file ("models/carnicero.glb") by building its node tree as child
// game objects of its own object, names kept, so that bones are real objects that colliders,
// joints, head-look and the animator's clips can use (a clip's "Hips/Spine" is the object at
// that path below this one). A node with a mesh gets a MeshRenderer (drawn, culled and batched
// like any other) or, with a skin, a SkinnedMeshRenderer whose joints are the bone objects; a
// mesh of several materials puts its further parts on children named "<node>_<part>".
// The tree is built when the component wakes and rebuilt when `model` changes (the other fields
// pass to the built renderers). Headless runs build it too (nothing is drawn there). The objects
// made for the model's root nodes carry a ModelPart, so that a copy of the object (instantiate)
// drops the copied tree and builds its own, with working skins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Model;
class ComponentRegistry;

// Marks an object a model renderer built for one of its model's root nodes.
class ModelPart : public Component {
    ENGINE_COMPONENT(ModelPart, Component)
public:
    static void describe(Describe<ModelPart>&) {}
};

class ModelRenderer : public Behaviour {
    ENGINE_COMPONENT(ModelRenderer, Behaviour)
public:
    std::string model; // under the assets folder: "models/cerdo.glb"
    bool castShadows = true;
    // The meshes join the static batches (props that never move).
    bool isStatic = false;

    // The loaded model, or null (not built yet, or the file did not load).
    const Model* loaded() const { return loaded_.get(); }
    // The objects made for the model's root nodes.
    const std::vector<Ref<GameObject>>& roots() const { return roots_; }

    static void describe(Describe<ModelRenderer>& d);
    void onFieldsChanged() override;
    // The model file must load.
    std::vector<std::string> validate() const override;

protected:
    void awake() override;

private:
    void build();
    void clear();

    std::shared_ptr<const Model> loaded_;
    std::string builtFrom_;
    std::vector<Ref<GameObject>> roots_;
};

// ModelRenderer, ModelPart and the model clips of animator controllers.
void registerModelComponents(ComponentRegistry& registry);

} // namespace engine
