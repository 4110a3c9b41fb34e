// The skinned mesh renderer's joints and skin matrices.
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {

// Turns joint transforms into one skin matrix per joint for drawing and culling, and keeps the
// list of enabled skinned renderers. setSkin stores the joints and fills the matrices at once;
// updateSkinMatrices must run again after the joints move, or drawing and worldBounds use the old
// pose. onEnable and onDisable alone change the shared list.
std::vector<SkinnedMeshRenderer*>& liveList() {
    static std::vector<SkinnedMeshRenderer*> list;
    return list;
}

} // namespace

// The check comes before any member changes, so a refused call leaves the present skin as it was.
bool SkinnedMeshRenderer::setSkin(std::vector<Ref<Transform>> joints,
                                  std::vector<glm::mat4> inverseBind) {
    if (joints.size() != inverseBind.size() || joints.empty() ||
        joints.size() > static_cast<std::size_t>(kMaxJoints)) {
        Log::error("'{}': a skin of {} joints and {} bind matrices cannot be drawn (1 to {} "
                   "joints, one matrix each)",
                   gameObject().name(), joints.size(), inverseBind.size(), kMaxJoints);
        return false;
    }
    isStatic = false;
    joints_ = std::move(joints);
    inverseBind_ = std::move(inverseBind);
    // A joint already gone keeps this identity matrix, since the update skips it.
    skin_.assign(joints_.size(), glm::mat4(1.0f));
    updateSkinMatrices();
    return true;
}

void SkinnedMeshRenderer::updateSkinMatrices() {
    // Read right to left: a joint bound at x = 2 and now at x = 5 takes a vertex from x = 3 to 1
    // in joint space, then to 6 in the world.
    for (std::size_t i = 0; i < joints_.size(); ++i)
        if (Transform* joint = joints_[i].get())
            skin_[i] = joint->localToWorldMatrix() * inverseBind_[i];
}

void SkinnedMeshRenderer::worldBounds(const glm::vec3& meshCentre, float meshRadius,
                                      glm::vec3& centre, float& radius) const {
    // Bones bend the mesh around its first joint; half again its size covers arms flung out.
    const glm::mat4& m = skin_.empty() ? transform().localToWorldMatrix() : skin_.front();
    centre = glm::vec3(m * glm::vec4(meshCentre, 1.0f));
    // The longest column is the largest axis scale: radius 2 under scale (1, 3, 1) gives 2 * 3 *
    // 1.5 = 9.
    const float scale = std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    radius = meshRadius * scale * 1.5f;
}

void SkinnedMeshRenderer::describe(Describe<SkinnedMeshRenderer>& d) {
    d.readOnly("jointCount", [](const SkinnedMeshRenderer& r) {
         return static_cast<int>(r.joints_.size());
     }).doc("joints that bend the mesh; 0 draws it unbent");
}

const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderer::liveSkinned() {
    // This is the live list itself, so enabling or disabling a skinned renderer while looping over
    // it breaks the loop's iterators.
    return liveList();
}

void SkinnedMeshRenderer::onEnable() {
    isStatic = false; // a bent mesh moves every frame
    MeshRenderer::onEnable();
    liveList().push_back(this);
}

void SkinnedMeshRenderer::onDisable() {
    MeshRenderer::onDisable();
    auto& list = liveList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace engine
