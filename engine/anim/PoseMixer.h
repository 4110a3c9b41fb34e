// PoseMixer: writes weighted blends of clips onto the bones below one root transform. Bones are
// found by path when a clip first needs them and keep the local pose they had then as their bind
// pose; channels a blend covers with less than full weight are filled from that bind pose.
// Used by the Animator, the clip-list Animation and the timeline director.
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Transform;

class PoseMixer {
public:
    // The object clip paths start from; an absolute path ("/Cameras/Main") starts at the scene.
    void setRoot(Transform* root);
    Transform* root() const { return root_.get(); }

    void begin();
    void add(const std::shared_ptr<const AnimationClip>& clip, float clipTime, float weight);
    // Writes every channel touched since begin.
    void apply();

    // Puts every bone found so far back in its bind pose.
    void restoreBindPose();
    // Forgets the bones (they are looked up again, with their current pose as the bind pose,
    // except those already known, which keep theirs).
    void rebind();

private:
    struct Slot {
        std::string path;
        Ref<Transform> target;
        glm::vec3 bindPosition{0.0f}, bindScale{1.0f};
        glm::quat bindRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f}, scale{0.0f};
        glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f, rotationWeight = 0.0f, scaleWeight = 0.0f;
        bool touched = false;
    };
    struct ClipBinding {
        std::shared_ptr<const AnimationClip> clip; // kept so the key stays unique
        std::vector<int> slots;                    // per track
    };

    int slotFor(const std::string& path, const AnimationClip& clip);
    Transform* resolve(const std::string& path) const;

    Ref<Transform> root_;
    std::vector<Slot> slots_;
    std::unordered_map<const AnimationClip*, ClipBinding> bindings_;
    std::vector<int> touched_;
};

} // namespace engine
