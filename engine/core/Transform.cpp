// Transform: local and world pose, the cached world matrix, and re-parenting.
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>

namespace engine {

// Stores the pose relative to the parent and derives the world pose from it on demand. Local
// setters write the fields and mark the subtree dirty; world setters convert through the parent
// and end in the local ones; world getters go through updateWorld, which refreshes the ancestors
// before the cached matrix and rotation. A transform is listed either in its parent's children_ or
// among the scene's roots; setParent moves it between such lists, keeps the world pose if asked
// and reports a change of active state to the lifecycle.
Transform::Transform() {
    updates_ = false;
}

// ---- hierarchy --------------------------------------------------------------------------------

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::warning("'{}' has no child {}", gameObject().name(), index);
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at the transform itself, so it counts as its own child; setParent needs this to
    // refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::detachFromParentList() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    } else {
        gameObject().scene().removeRoot(*this);
    }
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) {
        Log::warning("'{}' cannot become a child of its own descendant '{}'", gameObject().name(),
                     newParent->gameObject().name());
        return;
    }
    GameObject& self = gameObject();
    if (newParent && &newParent->gameObject().scene() != &self.scene()) {
        Log::warning("'{}' cannot be parented under '{}' of another scene", self.name(),
                     newParent->gameObject().name());
        return;
    }
    // Read while the old parent is still set, as the world pose is defined through it. Reading
    // also leaves this transform clean, so markDirty below does not stop early and reaches the
    // children.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    detachFromParentList();
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(this);
    else
        self.scene().addRoot(*this);

    if (worldPositionStays) {
        if (newParent) {
            // World x 5 under an unrotated parent at x 2 with scale 2 becomes local x 1.5.
            localPosition_ = newParent->inverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
            const glm::vec3 ps = newParent->lossyScale();
            // World scale 6 under a parent scale of 2 becomes 3; an axis the parent scales to zero
            // gets 0 instead of a division by zero.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0.0f,
                           ps.y != 0 ? worldScale.y / ps.y : 0.0f,
                           ps.z != 0 ? worldScale.z / ps.z : 0.0f};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local pose is untouched, because the new parent changes the world pose.
    markDirty();
    ++hierarchyVersion_;

    self.refreshActiveInHierarchy();
    Engine* engine = Engine::tryGet();
    // Moving an active object under an inactive parent deactivates its subtree; a move that leaves
    // the effective state as it was reports nothing.
    if (engine && wasActive != self.activeInHierarchy()) {
        if (self.activeInHierarchy())
            engine->lifecycle_->subtreeActivated(self);
        else
            engine->lifecycle_->subtreeDeactivated(self);
    }
}

int Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : gameObject().scene().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : gameObject().scene().roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index counts places among the other siblings: in a list of
    // four, 10 becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so leading, doubled and trailing slashes change nothing.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            // The first child of that name is final: if the rest of the path fails below it, a
            // later sibling of the same name is not tried.
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        t = next;
    }
    // An empty path, or one of slashes alone, never leaves this transform and gives null.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

// ---- local pose -------------------------------------------------------------------------------

void Transform::markDirty() {
    // A clean transform has clean ancestors, so a dirty one has dirty descendants: stop there.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_)
        c->markDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return quatToEuler(localRotation_);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(eulerToQuat(degrees));
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

void Transform::setLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    markDirty();
}

// ---- world pose -------------------------------------------------------------------------------

void Transform::updateWorld() const {
    if (!dirty_) return;
    // Applied right to left: scale, then rotation, then translation. Unrotated, with scale 2 and
    // position 3, local x 1 lands on 5.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        // The parent's getter brings the parent up to date first, which keeps the rule markDirty
        // relies on. The rotation is cached apart from the matrix because scale is mixed into the
        // latter.
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    updateWorld();
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

void Transform::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    updateWorld();
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    // Solves parent rotation * local rotation = q for the local rotation.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return quatToEuler(rotation());
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(eulerToQuat(degrees));
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::lossyScale() const {
    // The scale that, with the world rotation, best reproduces the world matrix.
    const glm::mat3 m = glm::mat3(glm::inverse(rotation())) * glm::mat3(localToWorldMatrix());
    // With the rotation removed, the scale is on the diagonal: unrotated, parent scale 2 and child
    // scale 3 give 6. A rotated child of an unevenly scaled parent also has shear off the
    // diagonal, which is dropped here.
    return {m[0][0], m[1][1], m[2][2]};
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}

void Transform::setForward(const glm::vec3& direction) {
    setRotation(lookRotation(direction));
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    if (glm::dot(dir, dir) < 1e-12f) return; // already there: keep the rotation
    setRotation(lookRotation(dir, worldUp));
}

void Transform::lookAt(const Transform& target, const glm::vec3& worldUp) {
    lookAt(target.position(), worldUp);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat delta = eulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turns the offset from the point: 90 degrees about +Z around the origin takes (1, 0, 0) to
    // (0, 1, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::translate(const glm::vec3& offset, Space space) {
    // An offset in Self space is turned but not scaled, so its length is in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    // With scale 2, position 5 and no rotation, x 1 gives 7 as a point, 1 as a direction and 2 as
    // a vector: w = 1 here brings in the translation, and w = 0 in transformVector leaves it out.
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::transformVector(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}

void Transform::describe(Describe<Transform>& d) {
    d.doc("position, rotation and scale of an object relative to its parent");
    // Writes go through the setters, not straight to the fields, so that the cached world pose is
    // marked dirty.
    d.property(ENGINE_MEMBER(localPosition), &Transform::setLocalPosition).unit("m");
    // Euler angles are stored as a rotation; written ones are converted back.
    d.property(ENGINE_MEMBER(localEulerAngles), &Transform::setLocalEulerAngles)
        .unit("degrees")
        .doc("applied Z, then X, then Y");
    d.property(ENGINE_MEMBER(localScale), &Transform::setLocalScale);
    d.readOnly(ENGINE_MEMBER(position)).unit("m").doc("in the world");
    d.readOnly(ENGINE_MEMBER(eulerAngles)).unit("degrees").doc("in the world, each in [0, 360)");
    d.readOnly(ENGINE_MEMBER(forward)).doc("+Z of the object in the world");
}

} // namespace engine
