// The character controller's move-and-slide on convex sweeps of its capsule.
#include "engine/physics/BulletBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr glm::vec3 kUpAxis{0.0f, 1.0f, 0.0f};
constexpr int kSlideIterations = 4;

struct SweepHit {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
    Collider* collider = nullptr;
};

// What the controller's capsule may run into: solid colliders of layers that collide with its
// own, not ignored against it, and not itself.
struct ControllerSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const CharacterController* self = nullptr;
    const btCollisionObject* selfObject = nullptr;
    glm::vec3 direction{0.0f};
    SweepHit best;

    bool blocks(const Collider& c) const {
        return !c.isTrigger() && &c != self &&
               Layers::layersCollide(self->gameObject().layer(), c.gameObject().layer()) &&
               !impl->ignored(*self, c);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!o || o == selfObject) return false;
        const auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
        if (!owner) return false;
        if (owner->collider) return blocks(*owner->collider->owner);
        // A body is tested when one of its parts may block: the narrow test of a body made
        // only of triggers or of parts ignored against the capsule (a character's own bones,
        // a room's sound zone) would find nothing that counts.
        if (owner->body) {
            for (const ColliderProxy* part : owner->body->members)
                if (part->owner && blocks(*part->owner)) return true;
            return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        const glm::vec3 normal = glm::normalize(toGlm(n));
        // A surface the move leaves or grazes is not in the way.
        if (glm::dot(normal, direction) > -0.01f) return m_closestHitFraction;
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = impl->colliderOf(r.m_hitCollisionObject, child);
        if (!c || !blocks(*c) || r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        best = {true, r.m_hitFraction, normal, toGlm(r.m_hitPointLocal), c};
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

class Mover {
public:
    Mover(PhysicsWorld::Impl& impl, CharacterController& cc, ColliderProxy& proxy)
        : impl_(impl), cc_(cc), proxy_(proxy),
          shape_(static_cast<btConvexShape*>(proxy.shape.get())),
          cosSlope_(std::cos(glm::radians(std::clamp(cc.slopeLimit(), 0.0f, 180.0f)))) {}

    SweepHit sweep(const glm::vec3& from, const glm::vec3& to) const {
        ControllerSweep cb;
        cb.impl = &impl_;
        cb.self = &cc_;
        cb.selfObject = proxy_.object.get();
        const glm::vec3 d = to - from;
        if (glm::length(d) < 1e-6f) return {};
        cb.direction = glm::normalize(d);
        impl_.world.convexSweepTest(shape_, btTransform(btQuaternion::getIdentity(), toBt(from)),
                                    btTransform(btQuaternion::getIdentity(), toBt(to)), cb, 0.0f);
        return cb.best;
    }

    bool walkable(const glm::vec3& normal) const { return normal.y >= cosSlope_ - 1e-4f; }

    // The rounded bottom meets the edge of a step with a slanted normal; the ground is what
    // lies just beside that edge. A short ray down on either side of the contact finds it.
    // Only ground within the step height of where the move began counts, so that riding up
    // an edge never climbs a step that is too high.
    bool standsOnEdge(const SweepHit& h, float highestGround) const {
        if (h.point.y > highestGround) return false;
        glm::vec3 side(h.normal.x, 0.0f, h.normal.z);
        if (glm::length(side) < 1e-4f) return false;
        side = glm::normalize(side) * 0.02f;
        for (const glm::vec3& offset : {side, -side}) {
            const glm::vec3 from = h.point + offset + kUpAxis * 0.05f;
            const SweepHit g = ray(from, from - kUpAxis * 0.1f);
            if (g.hit && walkable(g.normal) && from.y - 0.1f * g.fraction <= highestGround)
                return true;
        }
        return false;
    }

    SweepHit ray(const glm::vec3& from, const glm::vec3& to) const {
        struct Ray : btCollisionWorld::RayResultCallback {
            const ControllerSweep* rules = nullptr;
            SweepHit best;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return rules->needsCollision(proxy);
            }
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
                const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                Collider* c = rules->impl->colliderOf(r.m_collisionObject, child);
                if (!c || !rules->blocks(*c) || r.m_hitFraction >= m_closestHitFraction)
                    return m_closestHitFraction;
                const btVector3 n = inWorld ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() *
                                                  r.m_hitNormalLocal;
                best = {true, r.m_hitFraction, glm::normalize(toGlm(n)), {}, c};
                m_closestHitFraction = r.m_hitFraction;
                m_collisionObject = r.m_collisionObject;
                return r.m_hitFraction;
            }
        } cb;
        ControllerSweep rules;
        rules.impl = &impl_;
        rules.self = &cc_;
        rules.selfObject = proxy_.object.get();
        cb.rules = &rules;
        impl_.world.rayTest(toBt(from), toBt(to), cb);
        return cb.best;
    }

    void report(const SweepHit& h, const glm::vec3& dir, float left) {
        for (Collider* c : touched_)
            if (c == h.collider) return;
        touched_.push_back(h.collider);
        hits_.push_back({&cc_, h.collider, h.point, h.normal, dir, left});
    }

    // Moves as far as `delta` allows without getting closer than the skin to anything;
    // returns the hit that stopped it (hit = false when it went all the way).
    SweepHit advance(glm::vec3& pos, const glm::vec3& delta) {
        const float len = glm::length(delta);
        if (len < 1e-6f) return {};
        SweepHit h = sweep(pos, pos + delta);
        if (!h.hit) {
            pos += delta;
            return h;
        }
        const float travel = std::max(0.0f, h.fraction * len - cc_.skinWidth());
        pos += delta / len * travel;
        report(h, delta / len, len - travel);
        h.fraction = travel / len;
        return h;
    }

    // Slides along what it hits; steep surfaces and walls block like vertical walls.
    void slide(glm::vec3& pos, glm::vec3 delta, int& flags) {
        const glm::vec3 wanted = delta;
        for (int i = 0; i < kSlideIterations; ++i) {
            if (glm::length(delta) < 1e-5f) return;
            const SweepHit h = advance(pos, delta);
            if (!h.hit) return;
            glm::vec3 n = h.normal;
            if (n.y < -0.5f)
                flags |= CollisionFlags::Above;
            else if (!walkable(n))
                flags |= CollisionFlags::Sides;
            if (!walkable(n)) {
                glm::vec3 flat(n.x, 0.0f, n.z);
                if (glm::length(flat) > 1e-4f && n.y > -0.5f) n = glm::normalize(flat);
            }
            const glm::vec3 rest = delta * (1.0f - h.fraction);
            delta = rest - n * glm::dot(rest, n);
            if (glm::dot(delta, wanted) <= 0.0f) return; // it would turn back: stop
        }
    }

    // Pushes the capsule out of anything it overlaps (a platform that rose into it).
    void depenetrate(glm::vec3& pos) {
        for (int i = 0; i < 4; ++i) {
            proxy_.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
            struct Overlaps : btCollisionWorld::ContactResultCallback {
                const ControllerSweep* rules = nullptr;
                const btCollisionObject* self = nullptr;
                const PhysicsWorld::Impl* impl = nullptr;
                glm::vec3 push{0.0f};
                float deepest = 0.0f;
                bool needsCollision(btBroadphaseProxy* proxy) const override {
                    return rules->needsCollision(proxy);
                }
                btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0,
                                         int, int i0, const btCollisionObjectWrapper* w1, int,
                                         int i1) override {
                    const float d = cp.getDistance();
                    if (d >= -1e-3f || d > deepest) return 0;
                    const bool selfFirst = w0->getCollisionObject() == self;
                    Collider* c = impl->colliderOf(selfFirst ? w1->getCollisionObject()
                                                             : w0->getCollisionObject(),
                                                   selfFirst ? i1 : i0);
                    if (!c || !rules->blocks(*c)) return 0;
                    const glm::vec3 n = toGlm(cp.m_normalWorldOnB);
                    deepest = d;
                    push = (selfFirst ? n : -n) * -d;
                    return 0;
                }
            } cb;
            ControllerSweep rules;
            rules.impl = &impl_;
            rules.self = &cc_;
            rules.selfObject = proxy_.object.get();
            cb.rules = &rules;
            cb.self = proxy_.object.get();
            cb.impl = &impl_;
            impl_.world.contactTest(proxy_.object.get(), cb);
            if (cb.deepest >= 0.0f) return;
            pos += cb.push;
        }
    }

    void clearHits() {
        hits_.clear();
        touched_.clear();
    }

    std::vector<ControllerColliderHit> hits_;

private:
    PhysicsWorld::Impl& impl_;
    CharacterController& cc_;
    ColliderProxy& proxy_;
    btConvexShape* shape_;
    float cosSlope_;
    std::vector<Collider*> touched_;
};

} // namespace

CharacterController::CharacterController() {
    radius_ = 0.5f;
    height_ = 2.0f;
    direction_ = 1;
}

void CharacterController::setSlopeLimit(float degrees) {
    slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f);
}

void CharacterController::setStepOffset(float metres) {
    stepOffset_ = std::max(metres, 0.0f);
}

void CharacterController::setSkinWidth(float metres) {
    skinWidth_ = std::max(metres, 1e-4f);
}

void CharacterController::describe(Describe<CharacterController>& d) {
    // radius and height are the capsule's; the direction stays upright whatever is written.
    d.field("slopeLimit", &Self::slopeLimit_)
        .unit("degrees")
        .range(0, 180)
        .doc("the steepest ground it stands on and walks up");
    d.field("stepOffset", &Self::stepOffset_)
        .unit("m")
        .range(0, std::nullopt)
        .doc("the highest step it climbs");
    d.field("skinWidth", &Self::skinWidth_)
        .unit("m")
        .range(0, std::nullopt)
        .doc("the gap it keeps from surfaces");
    d.field("minMoveDistance", &Self::minMoveDistance_)
        .unit("m")
        .range(0, std::nullopt)
        .doc("shorter moves are not made");
    d.readOnly(ENGINE_MEMBER(isGrounded)).doc("stood on something after its last move");
    d.readOnly(ENGINE_MEMBER(velocity))
        .unit("m/s")
        .doc("the last move divided by its frame's time");
}

int CharacterController::move(const glm::vec3& motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    PhysicsWorld* world = PhysicsWorld::current();
    SKIP_IF_RETURN(world == nullptr, CollisionFlags::None,
                   "no physics world is running; the controller cannot move");
    PhysicsWorld::Impl& impl = world->impl();
    direction_ = 1; // always upright
    impl.prepare();
    ColliderProxy* p = proxy();
    SKIP_IF_RETURN(p == nullptr || !p->object, CollisionFlags::None,
                   "the controller is not in the physics world");

    Transform& t = transform();
    const glm::vec3 start = t.transformPoint(center());
    glm::vec3 pos = start;
    const glm::vec3 offset = start - t.position();
    Mover mover(impl, *this, *p);

    // Ride what it stood on: follow the ground's motion since the last move, unless other code
    // has put the controller somewhere else since (then it starts afresh from there).
    const bool leftAsMoved = glm::distance(start, restCentre_) < 1e-4f;
    if (Collider* g = ground_.get(); g && isGrounded() && leftAsMoved) {
        const glm::vec3 carried = g->transform().transformPoint(groundLocalPoint_) - pos;
        if (glm::length(carried) < 2.0f) pos += carried;
        const float yaw = g->transform().eulerAngles().y;
        const float turn = deltaAngle(groundYaw_, yaw);
        if (std::abs(turn) > 1e-4f) t.rotate({0.0f, turn, 0.0f}, Space::World);
    }
    mover.depenetrate(pos);

    int flags = CollisionFlags::None;
    const bool wasGrounded = isGrounded();
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    const glm::vec3 across(motion.x, 0.0f, motion.z);
    const bool walking = glm::length(across) >= minMoveDistance_;

    if (glm::length(motion) >= minMoveDistance_) {
        const glm::vec3 origin = pos;
        const float startBottom = origin.y - std::max(height_ * 0.5f, radius_);
        // With a step up first; when that ends on a slope too steep to stand on (the top of a
        // step too high), once more without it.
        for (int attempt = 0; attempt < 2; ++attempt) {
            pos = origin;
            flags = CollisionFlags::None;
            mover.clearHits();
            ground_ = nullptr;
            // 1. Up: the motion's own rise, then the step height (only when walking on ground).
            const float step = attempt == 0 && walking && wasGrounded ? stepOffset_ : 0.0f;
            float stepped = 0.0f;
            if (rise + step > 0.0f) {
                const glm::vec3 before = pos;
                const SweepHit h = mover.advance(pos, kUpAxis * (rise + step));
                if (h.hit && h.normal.y < -0.5f && h.fraction * (rise + step) < rise)
                    flags |= CollisionFlags::Above;
                stepped = std::max(0.0f, (pos.y - before.y) - rise);
            }
            // 2. Across, sliding along walls.
            mover.slide(pos, across, flags);
            // 3. Down: give back the step, fall, and keep to the ground going down stairs.
            const float snap = wasGrounded && motion.y <= 0.0f ? stepOffset_ : 0.0f;
            const float drop = stepped + fall;
            const float reach = drop + snap + skinWidth_;
            const SweepHit h = mover.sweep(pos, pos - kUpAxis * reach);
            if (!h.hit) {
                pos -= kUpAxis * drop;
                break;
            }
            const float travel = std::max(0.0f, h.fraction * reach - skinWidth_);
            if (mover.walkable(h.normal) ||
                mover.standsOnEdge(h, startBottom + stepOffset_ + skinWidth_)) {
                pos -= kUpAxis * travel;
                mover.report(h, -kUpAxis, reach - travel);
                flags |= CollisionFlags::Below;
                ground_ = h.collider;
                break;
            }
            if (stepped > 0.0f && attempt == 0) continue;
            // Too steep to stand on: what is left of the fall slides down the slope.
            const float used = std::min(travel, drop);
            pos -= kUpAxis * used;
            mover.report(h, -kUpAxis, reach - used);
            flags |= CollisionFlags::Sides;
            glm::vec3 d = -kUpAxis * (drop - used);
            d -= h.normal * glm::dot(d, h.normal);
            mover.slide(pos, d, flags);
            break;
        }
    } else {
        flags = flags_ & CollisionFlags::Below;
        if (!ground_) flags = CollisionFlags::None;
    }

    t.setPosition(pos - offset);
    flags_ = flags;
    const Time* time = Time::current();
    const float dt = time ? time->deltaTime() : 0.0f;
    velocity_ = dt > 0.0f ? (pos - start) / dt : glm::vec3(0.0f);
    restCentre_ = t.transformPoint(center());
    if (Collider* g = ground_.get()) {
        groundLocalPoint_ = g->transform().inverseTransformPoint(pos);
        groundYaw_ = g->transform().eulerAngles().y;
    }
    // Triggers and bodies see the capsule where it now is.
    p->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
    p->syncedPose = t.localToWorldMatrix();
    impl.world.updateSingleAabb(p->object.get());

    // Tell the object what the move ran into.
    for (const ControllerColliderHit& hit : mover.hits_) {
        Ref<Collider> other(hit.collider);
        if (!other) continue;
        std::vector<Ref<Component>> receivers;
        for (const auto& c : gameObject().components())
            if (dynamic_cast<PhysicsCallbacks*>(c.get())) receivers.emplace_back(c.get());
        for (const Ref<Component>& r : receivers)
            if (Component* c = r.get(); c && c->isActiveAndEnabled() && other)
                dynamic_cast<PhysicsCallbacks*>(c)->onControllerColliderHit(hit);
    }
    return flags_;
}

bool CharacterController::simpleMove(const glm::vec3& speed) {
    const Time* time = Time::current();
    const float dt = time ? time->deltaTime() : 0.0f;
    PhysicsWorld* world = PhysicsWorld::current();
    const float g = world ? -world->gravity().y : 9.81f;
    fallSpeed_ = isGrounded() ? g * dt : fallSpeed_ + g * dt;
    move(glm::vec3(speed.x, 0.0f, speed.z) * dt - kUpAxis * (fallSpeed_ * dt));
    return isGrounded();
}

} // namespace engine
