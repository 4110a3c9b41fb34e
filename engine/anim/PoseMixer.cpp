// Pose blending onto transforms.
#include "engine/anim/PoseMixer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// Blends animation clips onto the transforms below a root in three steps: begin clears the sums,
// add samples a clip and adds its values times the weight, and apply turns the sums into local
// poses. Each bone path has one slot with its target, its bind pose and the running sums, shared
// by the clips that animate it. bindings_ remembers which slot belongs to each track of a clip, so
// paths are not searched for on every add. touched_ lists the slots that hold data, so begin and
// apply visit just those.
void PoseMixer::setRoot(Transform* root) {
    if (root_.get() == root) return;
    root_ = root;
    slots_.clear();
    bindings_.clear();
}

Transform* PoseMixer::resolve(const std::string& path) const {
    Transform* root = root_.get();
    if (!root) return nullptr;
    if (path.empty()) return root;
    if (path.front() == '/') {
        GameObject* g = root->gameObject().scene().find(path);
        return g ? &g->transform() : nullptr;
    }
    return root->find(path);
}

int PoseMixer::slotFor(const std::string& path, const AnimationClip& clip) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].path == path) return static_cast<int>(i);
    Slot s;
    s.path = path;
    Transform* t = resolve(path);
    if (t) {
        s.target = t;
        s.bindPosition = t->localPosition();
        s.bindRotation = t->localRotation();
        s.bindScale = t->localScale();
    } else if (root_) {
        // The slot is stored below even without a target, so a missing bone is looked up and
        // warned about once rather than each frame; add skips such slots.
        Log::warning("clip '{}' animates '{}' below '{}', which is not there", clip.name, path,
                     root_->gameObject().name());
    }
    slots_.push_back(std::move(s));
    return static_cast<int>(slots_.size()) - 1;
}

void PoseMixer::begin() {
    for (int i : touched_) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        s.touched = false;
        s.position = s.scale = glm::vec3(0.0f);
        s.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
        s.positionWeight = s.rotationWeight = s.scaleWeight = 0.0f;
    }
    touched_.clear();
}

void PoseMixer::add(const std::shared_ptr<const AnimationClip>& clip, float clipTime,
                    float weight) {
    if (!clip || weight <= 0.0f || !root_) return;
    auto it = bindings_.find(clip.get());
    if (it == bindings_.end()) {
        ClipBinding b{clip, {}};
        for (const BoneTrack& t : clip->tracks)
            b.slots.push_back(slotFor(t.path, *clip));
        it = bindings_.emplace(clip.get(), std::move(b)).first;
    }
    const std::vector<int>& slots = it->second.slots;
    for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
        Slot& s = slots_[static_cast<std::size_t>(slots[i])];
        if (!s.target) continue;
        const BonePose pose = AnimationClip::sample(clip->tracks[i], clipTime);
        if (!s.touched) {
            s.touched = true;
            touched_.push_back(slots[i]);
        }
        if (pose.position) {
            s.position += *pose.position * weight;
            s.positionWeight += weight;
        }
        if (pose.scale) {
            s.scale += *pose.scale * weight;
            s.scaleWeight += weight;
        }
        if (pose.rotation) {
            glm::quat q = *pose.rotation;
            // q and -q are the same rotation, but sums of opposite signs would cancel out. For the
            // first clip the sum is still zero, so the dot product is 0 and q is taken as it is.
            if (glm::dot(s.rotation, q) < 0.0f) q = -q; // blend the short way
            s.rotation += q * weight;
            s.rotationWeight += weight;
        }
    }
}

void PoseMixer::apply() {
    for (int i : touched_) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        Transform* t = s.target.get();
        if (!t) continue;
        // Less than full weight: the rest comes from the bind pose. More: normalised.
        auto finish3 = [](glm::vec3 sum, float w, const glm::vec3& bind) {
            // Example: one clip at weight 0.25 with value 4 gives a sum of 1; a bind value of 2
            // adds 1.5, which makes 2.5. Two clips at weight 1 with values 2 and 4 sum to 6, and
            // dividing by 2 gives 3.
            if (w < 1.0f) return sum + bind * (1.0f - w);
            return w == 1.0f ? sum : sum / w;
        };
        if (s.positionWeight > 0.0f)
            t->setLocalPosition(finish3(s.position, s.positionWeight, s.bindPosition));
        if (s.scaleWeight > 0.0f) t->setLocalScale(finish3(s.scale, s.scaleWeight, s.bindScale));
        if (s.rotationWeight > 0.0f) {
            glm::quat q = s.rotation;
            if (s.rotationWeight < 1.0f) {
                glm::quat bind = s.bindRotation;
                if (glm::dot(q, bind) < 0.0f) bind = -bind;
                q += bind * (1.0f - s.rotationWeight);
            }
            // Normalising also takes care of total weights above 1, since only the direction of
            // the summed quaternion matters.
            t->setLocalRotation(glm::normalize(q));
        }
    }
}

void PoseMixer::restoreBindPose() {
    for (Slot& s : slots_)
        if (Transform* t = s.target.get()) {
            t->setLocalPositionAndRotation(s.bindPosition, s.bindRotation);
            t->setLocalScale(s.bindScale);
        }
}

void PoseMixer::rebind() {
    begin();
    bindings_.clear();
    for (Slot& s : slots_) {
        Transform* t = resolve(s.path);
        // A transform that was already bound keeps its stored bind pose, because its current pose
        // may be one that apply wrote.
        if (t && t != s.target.get()) {
            s.bindPosition = t->localPosition();
            s.bindRotation = t->localRotation();
            s.bindScale = t->localScale();
        }
        s.target = t;
    }
}

} // namespace engine
