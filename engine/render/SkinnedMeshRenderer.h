// SkinnedMeshRenderer: draws a mesh bent by a skeleton. Each vertex follows up to four joints
// (game objects, usually the bones a model builds) by its weights; the renderer's skinning
// vertex shader does the bending on the GPU from one matrix per joint. The matrices are worked
// out once per picture, after the animators have posed the bones. A skinned mesh is never
// merged into the static batches.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer, MeshRenderer)
public:
    // As many as the skinning shader holds.
    static constexpr int kMaxJoints = 48;

    // The joints the mesh's joint indices name, and for each the matrix from the mesh's space to
    // the joint's space in the bind pose. The lists must be as long as each other and hold at
    // most kMaxJoints; otherwise the skin is refused (logged) and the mesh is drawn unbent.
    bool setSkin(std::vector<Ref<Transform>> joints, std::vector<glm::mat4> inverseBind);
    const std::vector<Ref<Transform>>& joints() const { return joints_; }

    // Works out the joint matrices from where the joints are now (mesh space to world space);
    // a joint that is gone keeps its last matrix.
    void updateSkinMatrices();
    const std::vector<glm::mat4>& skinMatrices() const { return skin_; }
    // True when a skin is set: the mesh is drawn with skinMatrices() and no model matrix.
    bool hasSkin() const { return !skin_.empty(); }

    // A sphere around the bent mesh in the world, for culling: the mesh's own bounds carried by
    // its first joint, grown to allow for the limbs' reach.
    void worldBounds(const glm::vec3& meshCentre, float meshRadius, glm::vec3& centre,
                     float& radius) const;

    static void describe(Describe<SkinnedMeshRenderer>& d);
    // Skinned renderers that are active and enabled.
    static const std::vector<SkinnedMeshRenderer*>& liveSkinned();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<Ref<Transform>> joints_;
    std::vector<glm::mat4> inverseBind_;
    std::vector<glm::mat4> skin_;
};

} // namespace engine
