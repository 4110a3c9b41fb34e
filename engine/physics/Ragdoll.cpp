// The ragdoll helper: rest pose, kinematic switch and restore for a hierarchy of bone bodies.
#include "engine/physics/Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

void Ragdoll::recordRestPose() {
    // A second call replaces the earlier record instead of adding to it. The other methods loop
    // over this list, so they do nothing until it is filled.
    bones_.clear();
    for (Rigidbody* rb : gameObject().getComponentsInChildren<Rigidbody>(true)) {
        const Transform& t = rb->transform();
        bones_.push_back({Ref<Rigidbody>(rb), t.localPosition(), t.localRotation()});
    }
    if (bones_.empty())
        Log::warning("ragdoll on '{}' has no bones (no Rigidbody below it)", gameObject().path());
}

void Ragdoll::restorePose(bool kinematic) {
    for (const Bone& bone : bones_) {
        Rigidbody* rb = bone.body.get();
        // A bone's body may be gone since the recording; it is skipped.
        if (!rb) continue;
        rb->setIsKinematic(kinematic);
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
        // The pose is relative to the parent, so the bones can be restored in any order.
        rb->transform().setLocalPositionAndRotation(bone.localPosition, bone.localRotation);
    }
    // Bodies take the restored pose now rather than at the next step.
    Physics::syncTransforms();
}

void Ragdoll::setKinematic(bool kinematic) {
    for (const Bone& bone : bones_)
        if (Rigidbody* rb = bone.body.get()) {
            rb->setIsKinematic(kinematic);
            // A body that was asleep would otherwise hang in place instead of falling.
            if (!kinematic) rb->wakeUp();
        }
}

void Ragdoll::setCollisionDetectionMode(CollisionDetectionMode mode) {
    for (const Bone& bone : bones_)
        if (Rigidbody* rb = bone.body.get()) rb->setCollisionDetectionMode(mode);
}

void Ragdoll::ignoreCollisionsWith(Collider& other, bool ignore) {
    for (const Bone& bone : bones_)
        if (Rigidbody* rb = bone.body.get())
            for (Collider* c : rb->gameObject().getComponents<Collider>())
                if (c != &other) Physics::ignoreCollision(*c, other, ignore);
}

} // namespace engine
