// Poses a model's bones after another skeleton of the same bone names and hierarchy: a character
// whose box bones carry the colliders, joints and clips (and fall as a ragdoll) wears a model
// that follows them. After animation and physics, each model bone takes the local rotation of
// its namesake; a top bone also moves as far from its rest place as its namesake has.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Transform;

class ModelPoseFollower : public Behaviour {
    ENGINE_COMPONENT(ModelPoseFollower, Behaviour)
public:
    Ref<Transform> source; // the object whose children are the bones to follow

    static void describe(Describe<ModelPoseFollower>& d);
    void onFieldsChanged() override { bound_ = false; }
    void lateUpdate() override;
    int followedBones() const { return static_cast<int>(pairs_.size()); }

private:
    struct Pair {
        Ref<Transform> from, to;
        glm::vec3 fromRest{0.0f}, toRest{0.0f};
        bool top = false;
    };
    void bind();
    std::vector<Pair> pairs_;
    bool bound_ = false;
};

} // namespace engine
