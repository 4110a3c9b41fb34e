// Queries of the physics world: rays, line and sphere casts, overlaps and collision switches.
#include "engine/physics/BulletBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Shared entry point of the casts and overlaps below. prepare() runs on each call before the world
// is handed out, so a query added here should get the world this way. The result is null when no
// world runs, and each caller must test for that before using it.
PhysicsWorld::Impl* queryWorld() {
    PhysicsWorld* w = PhysicsWorld::current();
    SKIP_IF_RETURN(w == nullptr, nullptr, "no physics world is running; the query finds nothing");
    w->impl().prepare();
    return &w->impl();
}

// Judges one collider. For a body with parts this test runs in the result callbacks, once Bullet
// has told which part was touched.
bool passes(const Collider& c, const QueryFilter& f) {
    return f.layers.contains(c.gameObject().layer()) && (f.hitTriggers || !c.isTrigger());
}

// A broadphase proxy worth a narrow test: a collider that passes, or a body with parts (its
// parts are judged one by one).
bool proxyPasses(const btBroadphaseProxy* proxy, const QueryFilter& f) {
    // The chain goes from the proxy to Bullet's object and then to the owner record stored as its
    // user pointer. An object without that record is rejected, since no Collider could be reported
    // for it.
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = o ? static_cast<const ObjectOwner*>(o->getUserPointer()) : nullptr;
    if (!owner) return false;
    if (owner->collider) return passes(*owner->collider->owner, f);
    return true;
}

// Gathers what the narrow tests report. In closest mode m_closestHitFraction shrinks with each
// accepted hit, which prunes everything farther away; with `all` it stays as it was, so nothing is
// pruned. `from` and `to` must equal the ends of the ray being cast, because points and distances
// are worked out from them and the hit fraction.
struct RayCollector : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    QueryFilter filter;
    bool all = false;
    std::vector<std::pair<float, RaycastHit>> hits; // fraction, hit
    glm::vec3 from{0.0f}, to{0.0f};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxyPasses(proxy, filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Shape info is absent when the object is a single shape; -1 then tells colliderOf that
        // there is no part index.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = impl->colliderOf(r.m_collisionObject, child);
        // Returning the unchanged fraction keeps the ray at its present length, so a rejected part
        // does not hide a collider behind it.
        if (!c || !passes(*c, filter)) return m_closestHitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        glm::vec3 normal = glm::normalize(toGlm(n));
        if (glm::dot(normal, to - from) > 0.0f) normal = -normal; // a back face of a mesh
        RaycastHit hit;
        hit.collider = c;
        // The fraction runs from 0 at `from` to 1 at `to`: on a ray 10 long, a fraction of 0.25
        // gives a point and a distance 2.5 from the start.
        hit.point = from + (to - from) * r.m_hitFraction;
        hit.normal = normal;
        hit.distance = glm::length(to - from) * r.m_hitFraction;
        // Hits are not merged by collider, so one collider can appear several times if Bullet
        // reports it more than once.
        if (all) {
            hits.emplace_back(r.m_hitFraction, hit);
            return m_closestHitFraction;
        }
        hits.assign(1, {r.m_hitFraction, hit});
        m_collisionObject = r.m_collisionObject;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// Walks the broadphase along the ray and tests boxes and spheres exactly here (a slab test is
// many times cheaper than Bullet's general convex ray cast); other shapes go to Bullet.
struct FastRay : btBroadphaseRayCallback {
    RayCollector* out = nullptr;
    btCollisionWorld* world = nullptr;
    btVector3 from, to;

    // Fills the base class fields that the broadphase reads while walking its tree. The two ends
    // must differ, since a ray of no length has no direction to normalize. `out` has to be set
    // before the walk starts.
    FastRay(const btVector3& a, const btVector3& b) : from(a), to(b) {
        btVector3 dir = (b - a).normalized();
        for (int k = 0; k < 3; ++k) {
            // An axis the ray does not move along would divide by zero, so it gets a huge inverse
            // instead.
            m_rayDirectionInverse[k] =
                dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0.0 ? 1u : 0u;
        }
        // As `dir` has unit length, this is the length of the ray: 10 for a ray from z = 0 to z =
        // 10.
        m_lambda_max = dir.dot(b - a);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the very start, so later proxies are dismissed
        // without a narrow test.
        if (out->m_closestHitFraction == btScalar(0)) return false;
        if (!proxyPasses(proxy, out->filter)) return true;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        // Only the object's outer shape is looked at. A compound body takes the default branch
        // even if its parts are boxes, and Bullet then reports the part that was hit.
        switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            box(obj, static_cast<const btBoxShape*>(shape), pose);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            sphere(obj, static_cast<const btSphereShape*>(shape)->getRadius(), pose.getOrigin());
            break;
        default: {
            btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
            btCollisionWorld::rayTestSingle(a, b, obj, shape, pose, *out);
        }
        }
        return true;
    }

    // Takes a world space normal and a fraction of the ray. The comparison with the closest
    // fraction, which Bullet starts at 1, keeps the first of two equal hits and excludes the ray's
    // very end. No shape info is passed, so the collector looks the collider up with child -1.
    void report(btCollisionObject* obj, const btVector3& normal, btScalar t) {
        if (t >= out->m_closestHitFraction) return;
        btCollisionWorld::LocalRayResult r(obj, nullptr, normal, t);
        out->addSingleResult(r, true);
    }

    // Moves the ray into the box's own frame and cuts the range [tmin, tmax] down axis by axis.
    // `d` is left unnormalized so that the result is already a hit fraction. For a half extent of
    // 1 and a ray from x = -5 to x = 5, t1 is 0.4 and t2 is 0.6, so the hit is at 0.4 with the
    // normal on -x.
    void box(btCollisionObject* obj, const btBoxShape* shape, const btTransform& pose) {
        const btTransform inv = pose.inverse();
        const btVector3 a = inv * from, d = inv * to - a;
        // Bullet keeps box extents reduced by the collision margin; this call gives the full outer
        // size.
        const btVector3 h = shape->getHalfExtentsWithMargin();
        btScalar tmin = 0, tmax = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int k = 0; k < 3; ++k) {
            // A ray parallel to this pair of faces has no crossing to divide out. It misses if it
            // starts outside them, and otherwise this axis sets no limit.
            if (btFabs(d[k]) < btScalar(1e-12)) {
                if (a[k] < -h[k] || a[k] > h[k]) return;
                continue;
            }
            btScalar t1 = (-h[k] - a[k]) / d[k], t2 = (h[k] - a[k]) / d[k];
            // The sign names the face entered first: the lower one (-1) when moving up the axis,
            // the upper one (1) when the crossings come out swapped.
            btScalar s = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            // tmin starts at 0 and the test is strict, so `axis` is set only by a face crossed
            // after the start.
            if (t1 > tmin) {
                tmin = t1;
                axis = k;
                sign = s;
            }
            tmax = std::min(tmax, t2);
            // An empty range is a miss. This also rejects a box behind the start, whose tmax falls
            // below 0.
            if (tmin > tmax) return;
        }
        if (axis < 0) return; // the ray starts inside
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        report(obj, pose.getBasis() * n, tmin);
    }

    // Solves A t^2 + 2 B t + C = 0 for the fraction t; with B as half the usual coefficient the
    // factors 2 and 4 drop out. For radius 1 at the origin and a ray from x = -5 to x = 5: A =
    // 100, B = -50, C = 24, disc = 100, so t = (50 - 10) / 100 = 0.4.
    void sphere(btCollisionObject* obj, btScalar r, const btVector3& c) {
        const btVector3 d = to - from, m = from - c;
        const btScalar A = d.dot(d), B = m.dot(d), C = m.dot(m) - r * r;
        if (C <= 0) return; // the ray starts inside
        const btScalar disc = B * B - A * C;
        // A negative discriminant means the line passes the sphere by; a positive B means the ray
        // is moving away from its centre.
        if (disc < 0 || B > 0) return;
        // The smaller root is the point of entry; the larger one would be the exit.
        const btScalar t = (-B - btSqrt(disc)) / A;
        if (t < 0 || t > 1) return;
        // m + d * t is the hit point seen from the centre, so its direction is the outward normal.
        report(obj, (m + d * t).normalized(), t);
    }
};

// Serves both raycast and raycastAll. The result has at most one hit unless `all` is set, and is
// sorted nearest first.
std::vector<RaycastHit> castRay(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, const QueryFilter& filter, bool all) {
    PhysicsWorld::Impl* impl = queryWorld();
    const float len = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones. A direction near zero length gives no heading to normalize.
    if (!impl || len < 1e-5f || !(maxDistance > 0.0f)) return {};
    RayCollector cb;
    cb.impl = impl;
    cb.filter = filter;
    cb.all = all;
    cb.from = origin;
    // The direction's length does not matter, only its heading. The cap turns an infinite distance
    // into an end point that can be computed with.
    cb.to = origin + direction / len * std::min(maxDistance, 1e6f);
    FastRay walk(toBt(cb.from), toBt(cb.to));
    walk.out = &cb;
    impl->broadphase.rayTest(walk.from, walk.to, walk);
    // The broadphase visits objects in tree order, not by distance.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<RaycastHit> out;
    for (auto& [fraction, hit] : cb.hits)
        out.push_back(hit);
    return out;
}

} // namespace

// Null for a hit without a collider, and whatever attachedRigidbody() yields otherwise.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Needs a hit with its collider set, because a reference cannot stand for "none".
Transform& RaycastHit::transform() const {
    return collider->transform();
}

std::optional<RaycastHit> Physics::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance, QueryFilter filter) {
    std::vector<RaycastHit> hits = castRay(origin, direction, maxDistance, filter, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, QueryFilter filter) {
    return castRay(origin, direction, maxDistance, filter, true);
}

std::optional<RaycastHit> Physics::linecast(const glm::vec3& from, const glm::vec3& to,
                                            QueryFilter filter) {
    // Equal end points give a zero direction, which castRay answers with no hit.
    return raycast(from, to - from, glm::length(to - from), filter);
}

std::optional<RaycastHit> Physics::sphereCast(const glm::vec3& origin, float radius,
                                              const glm::vec3& direction, float maxDistance,
                                              QueryFilter filter) {
    PhysicsWorld::Impl* impl = queryWorld();
    const float len = glm::length(direction);
    if (!impl || len < 1e-5f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    // Keeps the nearest accepted hit only. Parts of a body are filtered here, as in RayCollector.
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        const PhysicsWorld::Impl* impl = nullptr;
        QueryFilter filter;
        std::optional<RaycastHit> best;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxyPasses(proxy, filter);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                 bool normalInWorld) override {
            // Colliders the sphere starts in are not hits.
            if (r.m_hitFraction <= 1e-6f) return m_closestHitFraction;
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = impl->colliderOf(r.m_hitCollisionObject, child);
            if (!c || !passes(*c, filter)) return m_closestHitFraction;
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              r.m_hitNormalLocal;
            RaycastHit hit;
            hit.collider = c;
            // Despite its name, Bullet gives this point in world space for a sweep. It is the
            // point of contact, not the sphere's centre.
            hit.point = toGlm(r.m_hitPointLocal);
            hit.normal = glm::normalize(toGlm(n));
            hit.distance = r.m_hitFraction; // scaled below
            best = hit;
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
    } cb;
    cb.impl = impl;
    cb.filter = filter;
    const float reach = std::min(maxDistance, 1e6f);
    const glm::vec3 to = origin + direction / len * reach;
    btSphereShape sphere(radius);
    impl->world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), toBt(origin)),
                                btTransform(btQuaternion::getIdentity(), toBt(to)), cb, 0.0f);
    // Turns the fraction into the distance the sphere's centre travelled: 0.25 of a reach of 20
    // gives 5.
    if (cb.best) cb.best->distance *= reach;
    return cb.best;
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius,
                                              QueryFilter filter) {
    PhysicsWorld::Impl* impl = queryWorld();
    if (!impl || !(radius >= 0.0f)) return {};
    // A radius of 0 is allowed and asks about a point; the shape still needs some size.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world. It only lends contactTest a shape and a pose, and
    // lives as long as this call.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    struct Contacts : btCollisionWorld::ContactResultCallback {
        const PhysicsWorld::Impl* impl = nullptr;
        const btCollisionObject* probe = nullptr;
        QueryFilter filter;
        std::vector<Collider*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return proxyPasses(proxy, filter);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int index0, const btCollisionObjectWrapper* w1, int,
                                 int index1) override {
            // Bullet also reports near misses with a positive gap; up to 1e-3 still counts as
            // touching, and penetration is negative.
            if (cp.getDistance() > 1e-3f) return 0;
            // The probe can come as either object of the pair, so the other side and its matching
            // part index are picked by comparison.
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObject* other =
                firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
            Collider* c = impl->colliderOf(other, firstIsProbe ? index1 : index0);
            // One collider can yield several contact points, but it is listed once.
            if (c && passes(*c, filter) && std::find(found.begin(), found.end(), c) == found.end())
                found.push_back(c);
            return 0;
        }
    } cb;
    cb.impl = impl;
    cb.probe = &probe;
    cb.filter = filter;
    impl->world.contactTest(&probe, cb);
    return cb.found;
}

glm::vec3 Physics::closestPoint(const glm::vec3& point, const Collider& collider) {
    return collider.closestPoint(point);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    PhysicsWorld* w = PhysicsWorld::current();
    SKIP_IF(w == nullptr, "no physics world is running");
    SKIP_IF(&a == &b, "a collider cannot ignore itself");
    auto& set = w->impl().ignoredPairs;
    const std::uint64_t ka = handleKey(a), kb = handleKey(b);
    // The smaller key goes first, so (a, b) and (b, a) share one entry: keys 7 and 3 are stored as
    // {3, 7}.
    const auto key = ka < kb ? std::pair{ka, kb} : std::pair{kb, ka};
    if (ignore)
        set.insert(key);
    else
        set.erase(key);
    // Raised on both paths, even if the set already held the wanted state.
    w->impl().refilter = true;
}

bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
    PhysicsWorld* w = PhysicsWorld::current();
    return w && w->impl().ignored(a, b);
}

// Does nothing, and logs nothing, when no world is running. Ragdoll::restorePose relies on it to
// apply a pose at once.
void Physics::syncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::current()) {
        w->impl().prepare();
        w->impl().syncTransforms(true);
    }
}

} // namespace engine
