// HeadLookControllerSimple: the rest directions at start, then each frame the bend of every
// chain towards the target, and the non-affected joints turned back.
#include "characters/HeadLookControllerSimple.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Bends chains of bones so that a character looks at a point, on top of the pose the bones have
// that frame. start() stores each chain's rest directions, length and rest rotations, and
// lateUpdate() relies on them. Each frame it measures a horizontal and a vertical angle to the
// target in the space of the first bone's parent, limits and smooths them, and spreads the
// resulting turn evenly over the chain in world space. The non-affected joints are measured before
// the bending and turned back by their share afterwards.
glm::quat parentRotation(const engine::Transform& t) {
    return t.parent() ? t.parent()->rotation() : glm::quat(1, 0, 0, 0);
}

// Zero counts as positive, so the result can be used as a factor without wiping out a value.
float signOf(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

// Makes `normal` unit and `tangent` unit and perpendicular to it.
void orthoNormalize(glm::vec3& normal, glm::vec3& tangent) {
    normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0, 0, 1);
    // Removes the part of the tangent that lies along the normal; what remains is perpendicular to
    // it.
    tangent -= normal * glm::dot(normal, tangent);
    tangent = glm::length(tangent) > 1e-6f ? glm::normalize(tangent) : glm::vec3(0, 1, 0);
}

glm::quat fromTo(const glm::vec3& a, const glm::vec3& b) {
    // Normalizing a vector of no length would divide by zero, so such input gives no rotation.
    if (glm::length(a) < 1e-6f || glm::length(b) < 1e-6f) return glm::quat(1, 0, 0, 0);
    return glm::rotation(glm::normalize(a), glm::normalize(b));
}

glm::vec3 firstChildDirection(const engine::Transform& j) {
    const engine::Transform* c = j.childCount() > 0 ? j.child(0) : nullptr;
    return c ? c->position() - j.position() : glm::vec3(0.0f);
}

} // namespace

// Signed angle in degrees from a to b, seen along the axis. With the axis (0,1,0), going from
// (0,0,1) to (1,0,0) gives +90, and the other way round gives -90.
float HeadLookControllerSimple::AngleAroundAxis(glm::vec3 a, glm::vec3 b, glm::vec3 axis) {
    // Both vectors are flattened onto the plane across the axis. An axis of no length is skipped,
    // and the angle is then the plain unsigned one.
    if (glm::dot(axis, axis) >= std::numeric_limits<float>::min()) {
        const glm::vec3 n = glm::normalize(axis);
        a -= n * glm::dot(a, n);
        b -= n * glm::dot(b, n);
    }
    const double la = glm::dot(a, a), lb = glm::dot(b, b);
    if (la * lb < 1e-15) return 0.0f;
    // Rounding can push the cosine slightly past 1, for which acos gives NaN.
    const float c =
        std::clamp(static_cast<float>(glm::dot(a, b) / std::sqrt(la * lb)), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(c));
    return glm::dot(axis, glm::cross(a, b)) < 0.0f ? -angle : angle;
}

void HeadLookControllerSimple::start() {
    if (!rootNode) rootNode = engine::Ref<engine::Transform>(&transform());
    const glm::quat root = rootNode->rotation();
    for (BendingSegment& s : segments) {
        engine::Transform* first = s.firstTransform.get();
        engine::Transform* last = s.lastTransform.get();
        if (!first || !last) continue;
        const glm::quat inv = glm::inverse(parentRotation(*first));
        // Goes from the root's space to the world and then into the space of the first bone's
        // parent, so the rest look follows that parent as it moves.
        s.referenceLookDir = glm::normalize(inv * root * glm::normalize(headLookVector));
        s.referenceUpDir = glm::normalize(inv * root * glm::normalize(headUpVector));
        s.angleH = s.angleV = 0.0f;
        s.dirUp = s.referenceUpDir;
        s.chainLength = 1;
        // Counts from the last bone up to the first, both included: head, neck and spine give 3.
        // If the first is no ancestor of the last, the climb ends at the top of the hierarchy.
        for (engine::Transform* t = last; t != first && t->parent(); t = t->parent())
            ++s.chainLength;
        s.origRotations.assign(static_cast<std::size_t>(s.chainLength), glm::quat(1, 0, 0, 0));
        engine::Transform* t = last;
        // Climbs from the last bone while the index falls, so index 0 holds the uppermost bone;
        // lateUpdate() walks the same way to restore them.
        for (int i = s.chainLength - 1; i >= 0 && t; --i, t = t->parent())
            s.origRotations[static_cast<std::size_t>(i)] = t->localRotation();
    }
}

void HeadLookControllerSimple::lateUpdate() {
    const float dt = engine::gameTime().deltaTime();
    if (dt <= 0.0f || engine::gameTime().timeScale() <= 0.0f) return;
    // A knocked-out butcher is a ragdoll: his bones are the physics' now, and no animation
    // poses them again each frame, so a turn would add up.
    if (const VorhaskBehaviour* b = vorhask.get();
        b && b->state() == VorhaskBehaviour::VorhaskState::DEAD)
        return;
    if (const engine::Transform* cam = camToLook.get()) target = cam->position();
    // Must be read before the chains bend, as it is the direction that the joints are turned back
    // towards.
    std::vector<glm::vec3> before(nonAffectedJoints.size());
    for (std::size_t i = 0; i < nonAffectedJoints.size(); ++i)
        if (const engine::Transform* j = nonAffectedJoints[i].joint.get())
            before[i] = firstChildDirection(*j);

    for (BendingSegment& s : segments) {
        engine::Transform* first = s.firstTransform.get();
        engine::Transform* last = s.lastTransform.get();
        if (!first || !last || s.chainLength <= 0) continue;
        if (overrideAnimation) {
            engine::Transform* t = last;
            for (int i = s.chainLength - 1; i >= 0 && t; --i, t = t->parent())
                t->setLocalRotation(s.origRotations[static_cast<std::size_t>(i)]);
        }
        const glm::quat p = parentRotation(*first);
        const glm::vec3 toTarget = target - last->position();
        // A target on top of the last bone has no direction. The zero vector makes both angles 0,
        // so the chain eases back to its rest look.
        const glm::vec3 g = glm::length(toTarget) <= 1e-5f
                                ? glm::vec3(0.0f)
                                : glm::inverse(p) * glm::normalize(toTarget);
        const glm::vec3 up = s.referenceUpDir;
        float h = AngleAroundAxis(s.referenceLookDir, g, up);
        const glm::vec3 side = glm::cross(up, g);
        const glm::vec3 flat = g - up * glm::dot(g, up);
        // The angle between the direction to the target and its projection on the horizontal
        // plane; with the look along z and up along y, a target above gives a negative value.
        float v = AngleAroundAxis(flat, g, side);
        // The bend is the larger of the followed share and the angle less the allowed lag, then
        // clamped. With a threshold of 0, a multiplier of 0.6, a lag of 30 and a limit of 80, an
        // angle of 50 gives 30 (30 against 20), 100 gives 70 (60 against 70), and 120 gives 90,
        // cut to 80.
        for (float* a : {&h, &v}) {
            const float t = std::max(0.0f, std::abs(*a) - s.thresholdAngleDifference) * signOf(*a);
            *a = std::max(std::abs(t) * std::abs(s.bendingMultiplier),
                          std::abs(*a) - s.maxAngleDifference) *
                 signOf(*a) * signOf(s.bendingMultiplier);
            *a = std::clamp(*a, -s.maxBendingAngle, s.maxBendingAngle);
        }
        // Held at 1 so that a long frame lands on the wanted angle instead of overshooting it.
        const float k = std::clamp(dt * s.responsiveness, 0.0f, 1.0f);
        s.angleH += (h - s.angleH) * k;
        s.angleV += (v - s.angleV) * k;
        const glm::vec3 sideRef = glm::cross(up, s.referenceLookDir);
        glm::vec3 look = glm::angleAxis(glm::radians(s.angleH), up) *
                         glm::angleAxis(glm::radians(s.angleV), glm::normalize(sideRef)) *
                         s.referenceLookDir;
        glm::vec3 newUp = up;
        orthoNormalize(look, newUp);
        const float u = std::clamp(dt * 5.0f, 0.0f, 1.0f);
        // The up direction eases towards its new value from frame to frame, which keeps the head
        // from rolling suddenly.
        const glm::quat upTurn = glm::slerp(glm::quat(1, 0, 0, 0), fromTo(s.dirUp, newUp), u);
        s.dirUp = upTurn * s.dirUp;
        // A partly turned up direction need not be perpendicular to the look, so it is
        // straightened again before the rotation is built from both.
        orthoNormalize(look, s.dirUp);
        // The world rotation that takes the rest orientation to the wanted one; the parent's
        // rotation is applied to both sides.
        const glm::quat r = (p * engine::lookRotation(look, s.dirUp)) *
                            glm::inverse(p * engine::lookRotation(s.referenceLookDir, up));
        // Each bone gets an equal share, and a bone also carries the turns of those above it. With
        // an effect of 1 and 3 bones each turns by a third, so the last one ends up with the whole
        // turn.
        const glm::quat step =
            glm::slerp(glm::quat(1, 0, 0, 0), r, effect / static_cast<float>(s.chainLength));
        engine::Transform* t = last;
        for (int i = 0; i < s.chainLength && t; ++i, t = t->parent())
            t->setRotation(step * t->rotation());
    }

    for (std::size_t i = 0; i < nonAffectedJoints.size(); ++i) {
        engine::Transform* j = nonAffectedJoints[i].joint.get();
        if (!j) continue;
        const glm::vec3 now = firstChildDirection(*j);
        // A joint without a child has no direction to keep and is left as the chain put it.
        if (glm::length(now) < 1e-6f || glm::length(before[i]) < 1e-6f) continue;
        // An effect of 0 restores the direction from before the bending, and 1 leaves the joint
        // where the chain took it.
        const glm::vec3 wanted =
            glm::slerp(glm::quat(1, 0, 0, 0), fromTo(before[i], now), nonAffectedJoints[i].effect) *
            before[i];
        j->setRotation(fromTo(now, wanted) * j->rotation());
    }
}

void HeadLookControllerSimple::describe(engine::Describe<HeadLookControllerSimple>& d) {
    d.doc("turns spine, neck and head towards a transform after the animation");
    d.field(ENGINE_MEMBER(rootNode)).doc("the character's root; its own transform when empty");
    d.field(ENGINE_MEMBER(segments)).doc("the chains of bones that bend");
    d.field(ENGINE_MEMBER(nonAffectedJoints)).doc("joints that keep part of their direction");
    d.field(ENGINE_MEMBER(headLookVector)).doc("the look direction in the root's space");
    d.field(ENGINE_MEMBER(headUpVector)).doc("the up direction in the root's space");
    d.field(ENGINE_MEMBER(target)).state().doc("the point looked at, from camToLook each frame");
    d.field(ENGINE_MEMBER(effect)).range(0, 1).doc("overall strength");
    d.field(ENGINE_MEMBER(overrideAnimation)).doc("start each frame from the rest pose");
    d.field(ENGINE_MEMBER(camToLook)).doc("what is looked at (the player's camera)");
    d.field(ENGINE_MEMBER(vorhask)).doc("the butcher: no turn while he lies knocked out");
}

} // namespace game
