// A model posed after another skeleton by bone names.
#include "engine/model/ModelPoseFollower.h"

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/model/ModelRenderer.h"

#include <functional>
#include <string>

namespace engine {

// Copies one skeleton's pose onto a model's bones, frame by frame. The first late update pairs
// bones and records where both sides stand, so both should be at rest by then; later updates only
// replay the pairs. A field change clears the flag, and the next late update pairs afresh.
void ModelPoseFollower::bind() {
    bound_ = true;
    pairs_.clear();
    const Transform* from = source.get();
    const ModelRenderer* model = getComponent<ModelRenderer>();
    if (!from || !model) return;
    // Walks the model's tree; a bone whose path the source also has follows it.
    std::function<void(Transform&, const std::string&, bool)> walk =
        [&](Transform& t, const std::string& path, bool top) {
            Transform* namesake = from->find(path);
            if (namesake) {
                pairs_.push_back({namesake, &t, namesake->localPosition(), t.localPosition(), top});
                // Only the first match on each branch is a top bone: with "Hips" paired,
                // "Hips/Spine" takes rotation alone. An unmatched node passes the flag down
                // unchanged.
                top = false;
            }
            for (Transform* c : t.children())
                walk(*c, path + "/" + c->gameObject().name(), top);
        };
    for (const Ref<GameObject>& root : model->roots())
        if (GameObject* r = root.get()) walk(r->transform(), r->name(), true);
}

void ModelPoseFollower::lateUpdate() {
    if (!bound_) bind();
    for (const Pair& p : pairs_) {
        const Transform* from = p.from.get();
        Transform* to = p.to.get();
        if (!from || !to) continue;
        // With rest heights 1.0 here and 0.9 on the source, a source now at 0.5 puts this bone at
        // 0.6.
        if (p.top)
            to->setLocalPositionAndRotation(p.toRest + (from->localPosition() - p.fromRest),
                                            from->localRotation());
        else
            to->setLocalRotation(from->localRotation());
    }
}

void ModelPoseFollower::describe(Describe<ModelPoseFollower>& d) {
    d.field(ENGINE_MEMBER(source)).doc("the object whose child bones the model follows by name");
}

} // namespace engine
