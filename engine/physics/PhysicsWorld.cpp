// The physics world on Bullet: keeping colliders, bodies and joints in step with their
// components, stepping the simulation and turning contacts into trigger and collision calls.
#include "engine/physics/BulletBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Contacts closer than this count as touching (metres).
constexpr float kTouching = 0.01f;

// Puts the smaller handle first so that (a, b) and (b, a) give one key: handles 7 and 3 become {3,
// 7} either way round.
std::pair<std::uint64_t, std::uint64_t> pairKey(const Collider& a, const Collider& b) {
    const std::uint64_t ka = handleKey(a), kb = handleKey(b);
    return ka < kb ? std::pair{ka, kb} : std::pair{kb, ka};
}

// Compares bits, not values: an untouched transform matches exactly, and the smallest edit counts
// as a move. 0.0 and -0.0 differ here, while a NaN matrix equals itself.
bool samePose(const glm::mat4& a, const glm::mat4& b) {
    return std::memcmp(&a, &b, sizeof(glm::mat4)) == 0;
}

// Removes in constant time by moving the last entry into the gap, so the list order is not kept:
// erasing index 1 of 5 moves entry 4 to index 1 and renumbers it. The item is destroyed here, so
// callers first take it out of the Bullet world and clear its owner's proxy_.
template <typename P>
void eraseIndexed(std::vector<std::unique_ptr<P>>& list, P* item) {
    const std::size_t i = item->index;
    // An index that does not lead back to this very item leaves the list alone.
    if (i >= list.size() || list[i].get() != item) return;
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

// Calls fn(PhysicsCallbacks&) on every live receiver of the collider's object and, when the
// collider moves with a body on another object, on that object's receivers too.
template <typename Fn>
void forEachReceiver(Collider& c, Fn&& fn) {
    auto visit = [&](GameObject& g) {
        // Copied: a receiver may add or remove components while it runs.
        std::vector<Ref<Component>> list;
        for (const auto& comp : g.components())
            if (dynamic_cast<PhysicsCallbacks*>(comp.get())) list.emplace_back(comp.get());
        for (const Ref<Component>& r : list) {
            Component* comp = r.get();
            // Looked at again just before the call, because an earlier receiver may have destroyed
            // or disabled this one.
            if (!comp || !comp->isActiveAndEnabled()) continue;
            fn(*dynamic_cast<PhysicsCallbacks*>(comp));
        }
    };
    GameObject& own = c.gameObject();
    visit(own);
    // The body comes from the collider's proxy, so a collider without one reaches its own object
    // only. A body on the same object is skipped, or its receivers would be called twice.
    if (Rigidbody* rb = c.proxy() ? c.proxy()->attached : nullptr)
        if (&rb->gameObject() != &own) visit(rb->gameObject());
}

// The live-component versions of the objects that receive a pair's calls (each collider's
// object and its body's object), to see when they change.
std::array<std::uint64_t, 4> receiverVersions(const PairKey& key) {
    // Slots 0 and 1 are the first collider's object and its body's object, 2 and 3 the same for
    // the second. A dead collider or a missing body leaves its slot at 0.
    std::array<std::uint64_t, 4> v{};
    for (int side = 0; side < 2; ++side) {
        Collider* c = colliderOfKey(side == 0 ? key.a : key.b);
        if (!c) continue;
        v[static_cast<std::size_t>(side * 2)] = c->gameObject().liveComponentsVersion();
        if (const Rigidbody* rb = c->proxy() ? c->proxy()->attached : nullptr)
            v[static_cast<std::size_t>(side * 2 + 1)] = rb->gameObject().liveComponentsVersion();
    }
    return v;
}

} // namespace

// The centre goes through the full transform, scale included, but the pose itself holds rotation
// and position only; buildShape puts the scale into the shape.
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    const glm::vec3 centre = t.transformPoint(c.center());
    return btTransform(toBt(t.rotation()), toBt(centre));
}

GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

// ---- the world -------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
    filter.impl = this;
    // With this callback set, Bullet asks it about a new pair instead of comparing its own group
    // and mask bits.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(toBt(gravity));
    // Bullet then refreshes the boxes of active objects only, which is why syncTransforms and
    // writeBack call updateSingleAabb for what they move.
    world.setForceUpdateAllAabbs(false);
    hierarchySeen = Transform::hierarchyVersion();
}

// Constraints go first because they refer to the bodies. The owners' proxy_ pointers are cleared
// since the components can outlive this world, and no exit calls are sent.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) {
        if (j->constraint) world.removeConstraint(j->constraint.get());
        j->owner->proxy_ = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        b->owner->proxy_ = nullptr;
    }
    for (auto& c : colliders) {
        if (c->inWorld) world.removeCollisionObject(c->object.get());
        c->owner->proxy_ = nullptr;
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    if (current_) Log::warning("a second physics world was made; the new one takes over");
    current_ = this;
    // Without an engine the world starts empty and is stepped by hand. With one, the three loops
    // mostly fill lists: shapes, attachments and constraints are settled by the next prepare(),
    // when the records are all there.
    if (Engine* e = Engine::tryGet()) {
        e->addSystem(this);
        // What already lives in the scenes joins the new world.
        for (Collider* c : e->scenes().findAll<Collider>())
            if (c->isActiveAndEnabled()) impl_->addCollider(*c);
        for (Rigidbody* r : e->scenes().findAll<Rigidbody>())
            if (r->isActiveAndEnabled()) impl_->addBody(*r);
        for (Joint* j : e->scenes().findAll<Joint>())
            if (j->isActiveAndEnabled()) impl_->addJoint(*j);
    }
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine* e = Engine::tryGet()) e->removeSystem(this);
    impl_.reset();
    // A newer world may have taken over meanwhile, and its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

void PhysicsWorld::fixedStep() {
    const Time* t = Time::current();
    // Without a Time object the step is 0.02 s, or 50 steps a second.
    step(t ? t->fixedDeltaTime() : 0.02f);
}

void PhysicsWorld::step(float seconds) {
    if (seconds <= 0.0f) return;
    impl_->step(seconds);
}

glm::vec3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    impl_->gravity = g;
    // The bodies are flagged not to take the world's gravity, so this call alone would not reach
    // them. They are marked dirty instead, and applySettings hands them the new value at the next
    // prepare().
    impl_->world.setGravity(toBt(g));
    for (auto& b : impl_->bodies)
        b->settingsDirty = true;
    impl_->structureDirty = true;
}

// ---- filtering -------------------------------------------------------------------------------

bool PhysicsWorld::Impl::isMover(const ObjectOwner& o) {
    if (o.body) return true;
    if (!o.collider) return false;
    return o.collider->attached != nullptr || o.collider->controller;
}

// Quiet means that it neither responds to contacts nor reports them as a trigger: a kinematic body
// without trigger parts, or a plain collider that is static or rides on a kinematic body.
// Controllers and triggers are not quiet.
bool PhysicsWorld::Impl::isQuiet(const ObjectOwner& o) {
    if (o.body) {
        if (!o.body->owner->isKinematic_) return false;
        for (const ColliderProxy* m : o.body->members)
            if (m->owner->isTrigger()) return false;
        return true;
    }
    if (!o.collider) return false;
    const ColliderProxy& c = *o.collider;
    if (c.controller || c.owner->isTrigger()) return false;
    return !c.attached || c.attached->isKinematic_;
}

int PhysicsWorld::Impl::layerOf(const ObjectOwner& o) {
    // A body's compound goes by the layer of the body's object; the layers of child objects whose
    // colliders are parts of it play no role here.
    if (o.body) return o.body->owner->gameObject().layer();
    return o.collider->owner->gameObject().layer();
}

bool PhysicsWorld::Impl::ignored(const Collider& a, const Collider& b) const {
    // The set is usually empty, and testing that first saves building a key.
    return !ignoredPairs.empty() && ignoredPairs.count(pairKey(a, b)) != 0;
}

// The one rule for which objects may meet, used by the broadphase filter, refilterPairs and the
// sweep in stopFastBodies. It works on whole Bullet objects; gatherPairs looks at ignored pairs
// again, collider by collider.
bool PhysicsWorld::Impl::mayInteract(const btCollisionObject& a, const btCollisionObject& b) const {
    const auto* oa = static_cast<const ObjectOwner*>(a.getUserPointer());
    const auto* ob = static_cast<const ObjectOwner*>(b.getUserPointer());
    if (!oa || !ob) return false;
    // Two static objects have nothing to do with each other.
    if (!isMover(*oa) && !isMover(*ob)) return false;
    // Two things that neither fall, slide nor listen as a trigger (kinematic bones against the
    // floor, a kinematic door against its frame) get no response and no call: Bullet would
    // still test them every step. A kinematic switch or a trigger change puts the object in the
    // world again, so its pairs come back through here.
    if (isQuiet(*oa) && isQuiet(*ob)) return false;
    // For a trigger, mesh or controller with its own Bullet object, the body is the one it rides
    // on.
    const Rigidbody* ra = oa->body ? oa->body->owner : oa->collider->attached;
    const Rigidbody* rb = ob->body ? ob->body->owner : ob->collider->attached;
    if (ra && ra == rb) return false; // a body never meets its own triggers
    if (!Layers::layersCollide(layerOf(*oa), layerOf(*ob))) return false;
    // The part-by-part comparison below is needed only once some pair is ignored.
    if (ignoredPairs.empty()) return true;
    auto membersOf = [](const ObjectOwner& o) {
        std::vector<const Collider*> out;
        if (o.collider) out.push_back(o.collider->owner);
        if (o.body)
            for (const ColliderProxy* m : o.body->members)
                out.push_back(m->owner);
        return out;
    };
    // A compound is kept apart only when every pair of its parts is.
    for (const Collider* x : membersOf(*oa))
        for (const Collider* y : membersOf(*ob))
            if (!ignored(*x, *y)) return true;
    // Reached when the parts ignore each other in every combination, and also when one side is a
    // body without parts.
    return false;
}

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                         btBroadphaseProxy* p1) const {
    // The client object of a Bullet world's broadphase proxy is the collision object it stands
    // for.
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!a || !b) return false;
    // Constraints between the two bodies that switch their collisions off.
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    return impl->mayInteract(*a, *b);
}

// Runs the pairs Bullet already holds through mayInteract again after a rule changed. It can only
// drop pairs, not create them.
void PhysicsWorld::Impl::refilterPairs() {
    struct Drop : btOverlapCallback {
        Impl* impl;
        bool processOverlap(btBroadphasePair& pair) override {
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            // Returning true tells the pair cache to delete the pair.
            return !impl->mayInteract(*a, *b);
        }
    } drop;
    drop.impl = this;
    world.getPairCache()->processAllOverlappingPairs(&drop, &dispatcher);
    // Pairs that were dropped come back through the filter when their boxes next overlap.
    for (auto& b : bodies)
        if (b->inWorld) b->body->activate(true);
}

Collider* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
    // For a compound, childIndex picks the part. This relies on `members` having the order in
    // which rebuildBody added the child shapes; an index outside the list falls back to the first
    // part.
    const auto* owner = static_cast<const ObjectOwner*>(o->getUserPointer());
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider->owner;
    if (!owner->body || owner->body->members.empty()) return nullptr;
    const auto& m = owner->body->members;
    if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < m.size())
        return m[childIndex]->owner;
    return m.front()->owner;
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::Impl::addCollider(Collider& c) {
    // A collider whose removal is still queued keeps its proxy, so adding it again ends here, and
    // flushPending leaves it in place if it is active by then.
    if (c.proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->owner = &c;
    // Bullet's user pointers lead to this ownerInfo. The proxy lives on the heap, so the address
    // holds while the list grows or is reordered.
    p->ownerInfo.collider = p.get();
    p->controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    p->layer = c.gameObject().layer();
    p->index = colliders.size();
    c.proxy_ = p.get();
    colliders.push_back(std::move(p));
    structureDirty = true;
}

void PhysicsWorld::Impl::removeFromWorld(ColliderProxy& p) {
    // A part of a compound cannot be taken out alone: the whole body leaves the world, loses the
    // compound and is put back by the next prepare() with its remaining parts.
    if (p.body) {
        BodyProxy& b = *p.body;
        removeFromWorld(b);
        b.compound.reset(); // it points at this collider's shape
        b.body->setCollisionShape(nullptr);
        b.members.erase(std::remove(b.members.begin(), b.members.end(), &p), b.members.end());
        b.rebuild = true;
        p.body = nullptr;
        structureDirty = true;
    }
    if (p.inWorld) {
        world.removeCollisionObject(p.object.get());
        p.inWorld = false;
    }
}

void PhysicsWorld::Impl::removeCollider(Collider& c, bool now, bool tell) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    if (dispatching && !now) {
        // Taken out at the end of the step; until then it takes no part in new events.
        pendingRemovals.emplace_back(&c);
        // flushPending finishes the removal, unless the collider has become active again by then.
        return;
    }
    removeFromWorld(*p);
    // Told while proxy_ is still set, because forEachReceiver needs it to find the body whose
    // object also hears the exit.
    purgePairs(c, tell);
    c.proxy_ = nullptr;
    eraseIndexed(colliders, p);
}

// Marking the shape dirty also makes refreshAttachment take the collider out and join it to its
// body anew, which rebuilds the compound.
void PhysicsWorld::Impl::colliderChanged(Collider& c) {
    if (!c.proxy_) return;
    c.proxy_->shapeDirty = true;
    c.proxy_->attachDirty = true;
    structureDirty = true;
}

void PhysicsWorld::Impl::addBody(Rigidbody& r) {
    if (r.proxy_) return;
    auto b = std::make_unique<BodyProxy>();
    b->owner = &r;
    b->ownerInfo.body = b.get();
    b->layer = r.gameObject().layer();
    b->motion = std::make_unique<btDefaultMotionState>();
    // No shape yet: rebuildBody supplies the compound and the real inertia before the body enters
    // the world.
    btRigidBody::btRigidBodyConstructionInfo info(r.mass_, b->motion.get(), nullptr);
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(&b->ownerInfo);
    b->body->setSleepingThresholds(0.05f, 0.05f);
    b->body->setFriction(0.6f);
    b->body->setRollingFriction(0.0f);
    b->index = bodies.size();
    r.proxy_ = b.get();
    bodies.push_back(std::move(b));
    // Colliders below the new body may belong to it now, so their attachment is worked out again,
    // and the list must be sorted by depth once more.
    attachAllDirty = true;
    structureDirty = true;
    sortBodies = true;
}

void PhysicsWorld::Impl::removeFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::removeBody(Rigidbody& r, bool now) {
    BodyProxy* b = r.proxy_;
    if (!b) return;
    if (dispatching && !now) {
        pendingBodyRemovals.emplace_back(&r);
        return;
    }
    // Shown again, it starts at rest where its transform is then.
    r.velocity_ = glm::vec3(0.0f);
    r.angularVelocity_ = glm::vec3(0.0f);
    // The constraints hold references to the Bullet body that is destroyed below, so they have to
    // go first.
    dropJointsOf(r);
    removeFromWorld(*b);
    // The parts keep their shapes but lose their body; the next prepare() gives them another body
    // or a collision object of their own.
    for (ColliderProxy* m : b->members) {
        m->body = nullptr;
        m->attachDirty = true;
    }
    b->members.clear();
    // Triggers and meshes that rode on the body have their own objects. These leave the world
    // until refreshAttachment has chosen new flags, such as static instead of kinematic.
    for (auto& c : colliders)
        if (c->attached == &r) {
            c->attached = nullptr;
            c->attachDirty = true;
            if (c->inWorld) {
                world.removeCollisionObject(c->object.get());
                c->inWorld = false;
            }
        }
    r.proxy_ = nullptr;
    eraseIndexed(bodies, b);
    attachAllDirty = true;
    // eraseIndexed moved the last body into the gap, which breaks the parents-first order.
    sortBodies = true;
    structureDirty = true;
}

// Makes just the record. The constraint is built by buildJoint once the bodies it needs are in the
// world.
void PhysicsWorld::Impl::addJoint(Joint& j) {
    if (j.proxy_) return;
    auto p = std::make_unique<JointProxy>();
    p->owner = &j;
    p->index = joints.size();
    j.proxy_ = p.get();
    joints.push_back(std::move(p));
    structureDirty = true;
}

void PhysicsWorld::Impl::removeJoint(Joint& j) {
    JointProxy* p = j.proxy_;
    if (!p) return;
    if (p->constraint) {
        // What the joint held up wakes and falls.
        p->constraint->getRigidBodyA().activate(true);
        p->constraint->getRigidBodyB().activate(true);
        world.removeConstraint(p->constraint.get());
    }
    // Erasing the record destroys the constraint, which has left the Bullet world by this point.
    j.proxy_ = nullptr;
    eraseIndexed(joints, p);
}

// The joints keep their records and become dirty, so they are built again if the body returns. a
// and b are compared only while a constraint exists, as they are set when it is built.
void PhysicsWorld::Impl::dropJointsOf(Rigidbody& r) {
    for (auto& j : joints)
        if (j->constraint && (j->a == &r || j->b == &r)) {
            world.removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->dirty = true;
        }
}

// ---- structure -------------------------------------------------------------------------------

void PhysicsWorld::Impl::buildShape(ColliderProxy& p) {
    const Collider& c = *p.owner;
    // A mirrored object has the size of its unmirrored twin. The scale is kept in shapeScale so
    // that syncTransforms can tell when the shape is out of date.
    const glm::vec3 s = glm::abs(c.transform().lossyScale());
    p.shapeScale = s;
    // The shape goes before the mesh array because a mesh shape points into it.
    p.shape.reset();
    p.meshArray.reset();
    switch (c.shape()) {
    case ColliderShape::Box: {
        // Half extents have a floor of 1 mm, so a flat box still has volume. As for the margin
        // below, a box 0.02 m thick has a half extent of 0.01 and gets 0.005 rather than 0.04.
        const glm::vec3 half = glm::max(
            glm::abs(static_cast<const BoxCollider&>(c).size()) * s * 0.5f, glm::vec3(0.001f));
        p.shape = std::make_unique<btBoxShape>(toBt(half));
        // Keep the margin inside thin boxes.
        p.shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
        break;
    }
    case ColliderShape::Sphere: {
        // A sphere cannot be stretched, so the largest scale wins: radius 0.5 at scale (1, 2, 1)
        // gives 1.
        const float r =
            static_cast<const SphereCollider&>(c).radius() * std::max(s.x, std::max(s.y, s.z));
        p.shape = std::make_unique<btSphereShape>(std::max(r, 0.001f));
        break;
    }
    case ColliderShape::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        const int axis = cap.direction();
        const float along = s[axis];
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float r = std::max(cap.radius() * across, 0.001f);
        // Bullet takes the length between the cap centres, not the full height: height 2 and
        // radius 0.5 give 1. A height below twice the radius gives 0, which is a sphere.
        const float cyl = std::max(cap.height() * along - 2.0f * r, 0.0f);
        if (axis == 0)
            p.shape = std::make_unique<btCapsuleShapeX>(r, cyl);
        else if (axis == 2)
            p.shape = std::make_unique<btCapsuleShapeZ>(r, cyl);
        else
            p.shape = std::make_unique<btCapsuleShape>(r, cyl);
        break;
    }
    case ColliderShape::Mesh: {
        const auto& mesh = static_cast<const MeshCollider&>(c);
        // Bullet's vertex array keeps pointers to these two buffers and copies nothing, so they
        // must not change while the mesh shape exists.
        p.meshVertices.clear();
        p.meshIndices.clear();
        const int n = static_cast<int>(mesh.vertices().size());
        for (const glm::vec3& v : mesh.vertices()) {
            p.meshVertices.push_back(v.x * s.x);
            p.meshVertices.push_back(v.y * s.y);
            p.meshVertices.push_back(v.z * s.z);
        }
        const auto& idx = mesh.indices();
        // Bullet does not check indices, so a triangle that names a vertex outside 0..n-1 is
        // dropped here, as are one or two indices left over at the end.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            if (idx[i] < 0 || idx[i] >= n || idx[i + 1] < 0 || idx[i + 1] >= n || idx[i + 2] < 0 ||
                idx[i + 2] >= n)
                continue;
            p.meshIndices.insert(p.meshIndices.end(), {idx[i], idx[i + 1], idx[i + 2]});
        }
        if (p.meshIndices.empty()) {
            Log::warning("mesh collider on '{}' has no valid triangles; it collides with nothing",
                         c.gameObject().path());
            // An empty shape keeps `shape` non-null, which the lines after the switch and the
            // callers rely on.
            p.shape = std::make_unique<btEmptyShape>();
            break;
        }
        p.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(p.meshIndices.size() / 3), p.meshIndices.data(),
            static_cast<int>(3 * sizeof(int)), n, p.meshVertices.data(),
            static_cast<int>(3 * sizeof(btScalar)));
        p.shape = std::make_unique<btBvhTriangleMeshShape>(p.meshArray.get(), true);
        break;
    }
    }
    p.shape->setUserPointer(&p.ownerInfo);
    // The collider's own object follows the new shape at once. A compound does not, so a part must
    // have been taken out of its body before this runs.
    if (p.object) p.object->setCollisionShape(p.shape.get());
    p.shapeDirty = false;
}

// Decides whether a collider becomes a part of its body's compound or has a collision object of
// its own, and puts it there. It runs from prepare(), before the bodies are rebuilt.
void PhysicsWorld::Impl::refreshAttachment(ColliderProxy& p) {
    Collider& c = *p.owner;
    Rigidbody* rb = c.gameObject().getComponentInParent<Rigidbody>();
    // A body that is not registered with this world counts as none, and no ancestor further up is
    // tried.
    if (rb && !rb->proxy_) rb = nullptr;
    BodyProxy* wanted = nullptr;
    // These three stay out of the compound: the no-response flag of a trigger applies to a whole
    // Bullet object, Bullet's triangle mesh is not meant for dynamic bodies, and a controller
    // moves by its own rules.
    if (rb && !c.isTrigger() && c.shape() != ColliderShape::Mesh && !p.controller)
        wanted = rb->proxy_;
    if (wanted != p.body || p.shapeDirty) {
        // This also clears p.body, so a part with a new shape but the same body joins again below
        // and forces a rebuild.
        removeFromWorld(p);
        if (p.shapeDirty) buildShape(p);
    }
    p.attached = rb;
    if (wanted) {
        if (p.body != wanted) {
            p.body = wanted;
            wanted->members.push_back(&p);
            // The body must be out of the world while its compound is replaced; prepare() adds it
            // back after rebuildBody.
            removeFromWorld(*wanted);
            wanted->rebuild = true;
        }
        // The body's object stands for the collider from now on; its own was taken out of the
        // world above.
        p.object.reset();
    } else {
        if (!p.object) {
            p.object = std::make_unique<btCollisionObject>();
            p.object->setUserPointer(&p.ownerInfo);
            p.object->setCollisionShape(p.shape.get());
        }
        // A level wall stays static. What rides on a body, or is a controller, becomes kinematic
        // because its pose changes; a trigger on a body is therefore kinematic without contact
        // response.
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (rb || p.controller)
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT;
        p.object->setCollisionFlags(flags);
        // Static shapes sleep, as Bullet's own static bodies do: a pair of a sleeping body and
        // a static shape is then not tested again every step while the body rests.
        p.object->forceActivationState((flags & btCollisionObject::CF_KINEMATIC_OBJECT)
                                           ? DISABLE_DEACTIVATION
                                           : ISLAND_SLEEPING);
        p.object->setWorldTransform(colliderPose(c));
        // Remembered so that syncTransforms does not take this placement for a move.
        p.syncedPose = c.transform().localToWorldMatrix();
        if (!p.inWorld) {
            world.addCollisionObject(p.object.get());
            p.inWorld = true;
        }
    }
    p.attachDirty = false;
}

// Bullet puts a body's origin at its centre of mass, the Transform at the object's pivot. With the
// pivot at (0, 1, 0), an offset of (0, 0.5, 0) and a turn of 90 degrees about Z, the frame sits at
// (-0.5, 1, 0). writeBack does the reverse.
btTransform PhysicsWorld::Impl::bodyFrame(const BodyProxy& b) const {
    const Transform& t = b.owner->transform();
    const glm::quat rot = t.rotation();
    return btTransform(toBt(rot), toBt(t.position() + rot * b.comScaled));
}

// Makes the compound, centre of mass and inertia from the current parts. refreshAttachment must
// have run for the colliders first, because the parts need their shapes.
void PhysicsWorld::Impl::rebuildBody(BodyProxy& b) {
    Rigidbody& r = *b.owner;
    // While the body is in the world, Bullet has the current velocities; otherwise the component's
    // stored ones are used. They are handed back at the end.
    if (b.inWorld) {
        r.velocity_ = toGlm(b.body->getLinearVelocity());
        r.angularVelocity_ = toGlm(b.body->getAngularVelocity());
    }
    removeFromWorld(b);
    const Transform& t = r.transform();
    const glm::vec3 scale = t.lossyScale();
    glm::vec3 com = r.centerOfMass_;
    if (!r.centerOfMassSet_) {
        // Volume-weighted centre of the parts, in the object's local (unscaled) space.
        glm::vec3 sum(0.0f);
        float total = 0.0f;
        for (ColliderProxy* m : b.members) {
            btVector3 lo, hi;
            m->shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 e = hi - lo;
            // The bounding box stands in for the volume: parts of 1 and 3 cubic metres at x = 0
            // and x = 4 give a centre at x = 3. The minimum keeps a flat part from weighing
            // nothing.
            const float v = std::max(e.x() * e.y() * e.z(), 1e-6f);
            sum +=
                t.inverseTransformPoint(m->owner->transform().transformPoint(m->owner->center())) *
                v;
            total += v;
        }
        com = total > 0.0f ? sum / total : glm::vec3(0.0f);
        // Stored so that it can be read, but centerOfMassSet_ stays false and the next rebuild
        // works it out again.
        r.centerOfMass_ = com;
    }
    b.comScaled = com * scale;
    const btTransform frame = bodyFrame(b);
    // Made even without parts, because Bullet does not add a body that has no shape.
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
    // The children are placed relative to the centre of mass, in the order of `members` that
    // colliderOf counts on.
    for (ColliderProxy* m : b.members)
        b.compound->addChildShape(frame.inverse() * colliderPose(*m->owner), m->shape.get());
    b.compound->setUserPointer(&b.ownerInfo);
    b.body->setCollisionShape(b.compound.get());
    // The three poses must agree. Bullet reads a kinematic body's target from the motion state and
    // its velocity from the distance to the interpolation pose, so an old one would look like a
    // sudden fast move.
    b.body->setWorldTransform(frame);
    b.motion->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    if (b.members.empty()) {
        // Bullet treats zero inertia as unable to turn, so a body without colliders gets a small
        // value.
        b.inertia = glm::vec3(0.1f);
    } else {
        btVector3 inertia;
        // Worked out for a mass of 1; applySettings multiplies by the real mass, so a new mass
        // needs no rebuild.
        b.compound->calculateLocalInertia(1.0f, inertia);
        b.inertia = toGlm(inertia);
    }
    b.writtenPose = t.localToWorldMatrix();
    b.rebuild = false;
    b.settingsDirty = true;
    applySettings(b);
    if (!r.isKinematic_) {
        b.body->setLinearVelocity(toBt(r.velocity_));
        b.body->setAngularVelocity(toBt(r.angularVelocity_));
    }
}

void PhysicsWorld::Impl::applySettings(BodyProxy& b) {
    Rigidbody& r = *b.owner;
    btRigidBody& body = *b.body;
    const bool wasIn = b.inWorld;
    if (wasIn) removeFromWorld(b); // the broadphase group depends on the kinematic switch
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.isKinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass is how Bullet marks a body that no force moves. The pose comes from the
        // Transform instead, and the body must not fall asleep or its moves would be missed.
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        // The floor keeps a mass of 0 from turning a dynamic body into a static one.
        const float m = std::max(r.mass_, 1e-4f);
        body.setMassProps(m, toBt(b.inertia * m));
        // A changed setting wakes the body, so that new gravity or a new mass acts on something at
        // rest.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    body.updateInertiaTensor();
    // Without this flag addRigidBody would overwrite the body's own gravity with the world's, and
    // useGravity_ would have no effect. setGravity comes after setMassProps because it turns the
    // acceleration into a force using the mass.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(r.useGravity_ && !r.isKinematic_ ? toBt(gravity) : btVector3(0, 0, 0));
    // Bullet keeps (1 - damping) of the speed per second, so this makes the decay exp(-drag * t):
    // a drag of 1 gives a damping of about 0.63 and leaves 37% after one second, whatever the step
    // length.
    body.setDamping(1.0f - std::exp(-std::max(r.drag_, 0.0f)),
                    1.0f - std::exp(-std::max(r.angularDrag_, 0.0f)));
    const int k = r.constraints_;
    using namespace RigidbodyConstraints;
    // A set bit makes the factor 0 on that world axis: FreezePositionY alone gives (1, 0, 1), and
    // forces no longer push the body up or down.
    body.setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1,
                                   k & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1,
                                    k & FreezeRotationZ ? 0 : 1));
    if (r.detection_ != CollisionDetectionMode::Discrete && b.compound && !b.members.empty()) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        // The thinnest side sets the scale: 0.2 m gives a threshold of 0.1 m per step and a sweep
        // sphere of radius 0.08 m, which fits inside the body.
        const float smallest = std::max(std::min(e.x(), std::min(e.y(), e.z())), 0.01f);
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        // stopFastBodies skips bodies with a threshold of 0.
        body.setCcdMotionThreshold(0.0f);
    }
    b.settingsDirty = false;
    if (wasIn) {
        world.addRigidBody(&body);
        b.inWorld = true;
    }
}

// Builds the constraint from the joint's fields and the bodies' current poses. A joint whose
// bodies are not both in the world stays dirty, and prepare() tries it again after the next
// structure change.
void PhysicsWorld::Impl::buildJoint(JointProxy& jp) {
    Joint& j = *jp.owner;
    if (jp.constraint) {
        world.removeConstraint(jp.constraint.get());
        jp.constraint.reset();
    }
    jp.dirty = false;
    Rigidbody* a = j.getComponent<Rigidbody>();
    Rigidbody* b = j.connectedBody.get();
    if (!a || !a->proxy_ || !a->proxy_->inWorld) {
        jp.dirty = true; // tried again when the body is in the world
        return;
    }
    if (b && (!b->proxy_ || !b->proxy_->inWorld)) {
        jp.dirty = true;
        return;
    }
    // Noted for dropJointsOf, which has to find this joint when either body goes.
    jp.a = a;
    jp.b = b;
    btRigidBody& ba = *a->proxy_->body;
    // Anchor in A's body frame (the body frame sits at the centre of mass).
    const glm::vec3 worldAnchor = j.transform().transformPoint(j.anchor);
    const btVector3 pivotA = ba.getWorldTransform().inverse() * toBt(worldAnchor);
    btVector3 pivotB;
    if (b) {
        // Both pivots then stand for the same point in the world, so the joint starts satisfied
        // and does not jerk the bodies together. The result is written back into the field.
        if (j.autoConfigureConnectedAnchor)
            j.connectedAnchor = b->transform().inverseTransformPoint(worldAnchor);
        pivotB = b->proxy_->body->getWorldTransform().inverse() *
                 toBt(b->transform().transformPoint(j.connectedAnchor));
    } else {
        if (j.autoConfigureConnectedAnchor) j.connectedAnchor = worldAnchor;
        pivotB = toBt(j.connectedAnchor);
    }
    if (auto* spring = dynamic_cast<SpringJoint*>(&j)) {
        // The constraint's axes follow the bodies' own axes. Axes 0 to 2 are the linear ones, 3 to
        // 5 the angular ones.
        btTransform fa(btQuaternion::getIdentity(), pivotA);
        btTransform fb(btQuaternion::getIdentity(), pivotB);
        std::unique_ptr<btGeneric6DofSpring2Constraint> c;
        if (b)
            c = std::make_unique<btGeneric6DofSpring2Constraint>(ba, *b->proxy_->body, fa, fb);
        else
            c = std::make_unique<btGeneric6DofSpring2Constraint>(ba, fa);
        // Free rotation; along each axis the anchors may drift apart within the free play
        // and the spring pulls them back.
        const float play = std::max(spring->maxDistance, spring->minDistance);
        for (int axis = 0; axis < 3; ++axis) {
            c->setLimit(axis, 1, 0); // free (lower above upper)
            c->enableSpring(axis, spring->spring > 0.0f);
            c->setStiffness(axis, std::max(spring->spring, 0.0f));
            c->setDamping(axis, std::max(spring->damper, 0.0f));
            // At rest the two anchors coincide.
            c->setEquilibriumPoint(axis, 0.0f);
            // With no stiffness there is no spring to hold the anchors, so a positive free play
            // becomes a hard limit: 0.5 allows -0.5 to 0.5 on the axis. With 0 the axis stays
            // free.
            if (play > 0.0f && spring->spring <= 0.0f) c->setLimit(axis, -play, play);
        }
        for (int axis = 3; axis < 6; ++axis)
            c->setLimit(axis, 1, 0);
        jp.constraint = std::move(c);
    } else if (auto* cj = dynamic_cast<CharacterJoint*>(&j)) {
        // The twist axis of the cone is its X axis: turn local X onto the joint's axis.
        const glm::vec3 axis =
            glm::length(cj->axis) > 1e-6f ? glm::normalize(cj->axis) : glm::vec3(1, 0, 0);
        // Takes out the part along the twist axis so that the two are perpendicular: axis (1, 0,
        // 0) with swingAxis (1, 1, 0) gives (0, 1, 0).
        glm::vec3 swing = cj->swingAxis - axis * glm::dot(cj->swingAxis, axis);
        // A swing axis parallel to the twist axis leaves nothing, and another one is made up. The
        // small X term covers a twist axis along Z, where the cross product is zero too.
        swing = glm::length(swing) > 1e-6f
                    ? glm::normalize(swing)
                    : glm::normalize(glm::cross(axis, {0, 0, 1}) + glm::vec3(1e-4f, 0, 0));
        const glm::vec3 third = glm::cross(axis, swing);
        const glm::mat3 basisLocal(axis, swing, third); // in the joint object's local space
        const glm::quat worldBasis = j.transform().rotation() * glm::quat_cast(basisLocal);
        btTransform worldFrame(toBt(worldBasis), toBt(worldAnchor));
        // Both frames come from the same world frame, so the pose in which the joint is built is
        // the one with no swing and no twist.
        btTransform fa = ba.getWorldTransform().inverse() * worldFrame;
        std::unique_ptr<btConeTwistConstraint> c;
        if (b) {
            btTransform fb = b->proxy_->body->getWorldTransform().inverse() * worldFrame;
            // The position comes from the connected anchor instead, so that one set by hand is
            // respected.
            fb.setOrigin(pivotB);
            c = std::make_unique<btConeTwistConstraint>(ba, *b->proxy_->body, fa, fb);
        } else {
            c = std::make_unique<btConeTwistConstraint>(ba, fa);
        }
        const float rad = 3.14159265f / 180.0f;
        // Bullet takes a single twist limit that applies both ways, so half of the whole range is
        // used: -20 and 70 degrees give 45, about 0.785 rad.
        const float twistSpan = 0.5f *
                                (std::clamp(cj->highTwistLimit, 0.0f, 180.0f) -
                                 std::clamp(cj->lowTwistLimit, -180.0f, 0.0f)) *
                                rad;
        c->setLimit(std::clamp(cj->swing1Limit, 0.0f, 180.0f) * rad,
                    std::clamp(cj->swing2Limit, 0.0f, 180.0f) * rad, twistSpan);
        jp.constraint = std::move(c);
    }
    // The second argument switches off collisions between the linked bodies, which
    // needBroadphaseCollision learns through checkCollideWith. A joint of neither kind has no
    // constraint to add.
    if (jp.constraint) world.addConstraint(jp.constraint.get(), !j.enableCollision);
}

// Brings the Bullet world in line with the components. The order matters: colliders choose their
// bodies, bodies are built from those parts, and joints need bodies that are in the world.
void PhysicsWorld::Impl::prepare() {
    if (Layers::version() != layersSeen || refilter) {
        layersSeen = Layers::version();
        refilter = false;
        refilterPairs();
    }
    // A new parent can change which body a collider belongs to and how deep a body lies, so both
    // are worked out again.
    if (Transform::hierarchyVersion() != hierarchySeen) {
        hierarchySeen = Transform::hierarchyVersion();
        attachAllDirty = true;
        structureDirty = true;
        sortBodies = true;
    }
    if (!structureDirty) return;
    // Cleared before the work, because removeFromWorld may set it again; that is then looked at in
    // the next prepare().
    structureDirty = false;
    for (auto& c : colliders)
        if (attachAllDirty || c->attachDirty || c->shapeDirty) refreshAttachment(*c);
    attachAllDirty = false;
    if (sortBodies) {
        // Parents before children, so that writing a parent's pose back never moves a child
        // whose pose was already written.
        auto depth = [](const BodyProxy& b) {
            int d = 0;
            for (const Transform* t = b.owner->transform().parent(); t; t = t->parent())
                ++d;
            return d;
        };
        std::stable_sort(bodies.begin(), bodies.end(),
                         [&](const auto& x, const auto& y) { return depth(*x) < depth(*y); });
        // eraseIndexed relies on the stored index, so sorting has to renumber the list.
        for (std::size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->index = i;
        sortBodies = false;
    }
    for (auto& b : bodies) {
        if (b->rebuild) rebuildBody(*b);
        if (b->settingsDirty) applySettings(*b);
        if (!b->inWorld) {
            world.addRigidBody(b->body.get());
            b->inWorld = true;
            // Wakes a body that has just been added, so that it falls even if it was asleep when
            // taken out.
            b->body->activate(true);
        }
    }
    for (auto& j : joints)
        if (j->dirty) buildJoint(*j);
}

// Copies transforms that changed since they were last seen into Bullet. writeBack records the
// poses it writes, so the results of a step are not mistaken here for moves by game code.
void PhysicsWorld::Impl::syncTransforms(bool placeKinematic) {
    bool layerChanged = false;
    for (auto& c : colliders) {
        ColliderProxy& p = *c;
        const int layer = p.owner->gameObject().layer();
        if (layer != p.layer) {
            p.layer = layer;
            layerChanged = true;
        }
        // Parts of a compound have no object of their own and move with the body below.
        if (!p.inWorld) continue;
        const glm::mat4& m = p.owner->transform().localToWorldMatrix();
        if (samePose(m, p.syncedPose)) continue;
        p.syncedPose = m;
        if (glm::abs(p.owner->transform().lossyScale()) != p.shapeScale) {
            // A new shape goes in through the front door: pairs keep no stale shape pointers.
            world.removeCollisionObject(p.object.get());
            buildShape(p);
            world.addCollisionObject(p.object.get());
        }
        p.object->setWorldTransform(colliderPose(*p.owner));
        world.updateSingleAabb(p.object.get());
    }
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        const int layer = b.owner->gameObject().layer();
        if (layer != b.layer) {
            b.layer = layer;
            layerChanged = true;
        }
        if (!b.inWorld) continue;
        // Covers a kinematic body moved by its Transform as well as a dynamic one that code has
        // placed.
        const glm::mat4& m = b.owner->transform().localToWorldMatrix();
        if (samePose(m, b.writtenPose)) continue;
        b.writtenPose = m;
        const btTransform frame = bodyFrame(b);
        if (b.owner->isKinematic_) {
            // During a step Bullet moves it there and works out the velocity it pushes with;
            // an explicit sync puts it there at once for the queries that follow.
            b.motion->setWorldTransform(frame);
            if (placeKinematic) b.body->setWorldTransform(frame);
        } else {
            b.body->setWorldTransform(frame); // moved by game code: a teleport
            b.body->setInterpolationWorldTransform(frame);
            b.motion->setWorldTransform(frame);
            b.body->activate(true);
        }
        world.updateSingleAabb(b.body.get());
    }
    // An object moved to another layer drops the pairs its new layer does not collide with.
    if (layerChanged) refilterPairs();
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        // A sleeping body has not moved, and a kinematic one takes its pose from the Transform, so
        // neither is written.
        if (!b.inWorld || b.owner->isKinematic_ || !b.body->isActive()) continue;
        const btTransform& w = b.body->getWorldTransform();
        const glm::quat rot = toGlm(w.getRotation());
        Transform& t = b.owner->transform();
        // Undoes bodyFrame: the turned centre-of-mass offset is subtracted to get back to the
        // pivot. Children move along, which is why parents have to come first.
        t.setPositionAndRotation(toGlm(w.getOrigin()) - rot * b.comScaled, rot);
        b.writtenPose = t.localToWorldMatrix();
    }
    // Triggers and meshes that ride on bodies follow them now rather than a step late.
    for (auto& c : colliders) {
        ColliderProxy& p = *c;
        if (!p.inWorld || !p.attached) continue;
        const glm::mat4& m = p.owner->transform().localToWorldMatrix();
        // Only a moved object needs its box updated, so riders of sleeping bodies cost little.
        if (samePose(m, p.syncedPose)) continue;
        p.syncedPose = m;
        p.object->setWorldTransform(colliderPose(*p.owner));
        world.updateSingleAabb(p.object.get());
    }
}

// Runs after the simulation and before writeBack, so the corrected pose is the one the Transforms
// get. It needs preOrigin, taken just before the simulation.
void PhysicsWorld::Impl::stopFastBodies() {
    // Bullet sweeps only single convex shapes; our bodies are compounds, so the continuous
    // modes sweep a sphere along each fast body's path here and stop it at the first solid hit.
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        btRigidBody& body = *b.body;
        if (!b.inWorld || b.owner->isKinematic_ || body.getCcdMotionThreshold() <= 0.0f) continue;
        const btVector3 from = b.preOrigin;
        const btVector3 to = body.getWorldTransform().getOrigin();
        const btVector3 motion = to - from;
        // A move shorter than half the body's thinnest side cannot skip past a surface unnoticed,
        // so the sweep is saved.
        if (motion.length() < body.getCcdMotionThreshold()) continue;
        struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
            const Impl* impl;
            const btCollisionObject* self;
            Sweep(const Impl* i, const btCollisionObject* me, const btVector3& a,
                  const btVector3& z)
                : ClosestConvexResultCallback(a, z), impl(i), self(me) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // Triggers give no contact response and must not stop a body; the body itself and
                // objects it may not meet are passed over too.
                return o && o != self && o->hasContactResponse() && impl->mayInteract(*self, *o);
            }
        } cb(this, &body, from, to);
        btSphereShape sphere(body.getCcdSweptSphereRadius());
        btTransform a(btQuaternion::getIdentity(), from), z(btQuaternion::getIdentity(), to);
        world.convexSweepTest(&sphere, a, z, cb, 0.0f);
        if (!cb.hasHit()) continue;
        btTransform w = body.getWorldTransform();
        // The centre goes back to where the sphere touched: from x = 0 to x = 2 with a hit
        // fraction of 0.25 it ends at 0.5.
        w.setOrigin(from + motion * cb.m_closestHitFraction);
        body.setWorldTransform(w);
        body.setInterpolationWorldTransform(w);
        const btVector3 n = cb.m_hitNormalWorld.normalized();
        const btScalar into = body.getLinearVelocity().dot(n);
        // Removes just the speed into the surface: (10, 3, 0) against the normal (-1, 0, 0)
        // becomes (0, 3, 0). A body already moving away keeps its velocity.
        if (into < 0) body.setLinearVelocity(body.getLinearVelocity() - n * into);
    }
}

// One full step: structure, moved transforms, simulation, sweeps, poses back to the components,
// then events. The calls come last, so callbacks see the transforms the step ended with.
void PhysicsWorld::Impl::step(float dt) {
    prepare();
    syncTransforms(false);
    for (auto& b : bodies) {
        // Taken after the sync, so a teleport is not swept as if it were motion. The velocity from
        // before the solver is kept to report the speed of impact rather than what is left of it.
        b->preVelocity = toGlm(b->body->getLinearVelocity());
        b->preOrigin = b->body->getWorldTransform().getOrigin();
    }
    // With zero substeps Bullet advances exactly once by dt and keeps no remainder, so one call is
    // one fixed step.
    world.stepSimulation(dt, 0, dt);
    stopFastBodies();
    writeBack();
    gatherPairs();
}

// ---- events ----------------------------------------------------------------------------------

void PhysicsWorld::Impl::gatherPairs() {
    // The pair set is updated in place: a pair that still touches keeps its entry (and the
    // capacity of its contact list), new ones are added, the ones no step found go.
    ++steps;
    std::vector<std::pair<PairKey, PairState>> enters, exits;
    std::vector<PairKey> entered;
    PairState* last = nullptr;
    PairKey lastKey;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // Bullet also keeps points with a small gap between the surfaces; those more than 1 cm
            // apart do not count.
            if (pt.getDistance() > kTouching) continue;
            Collider* ca = colliderOf(oa, pt.m_index0);
            Collider* cb = colliderOf(ob, pt.m_index1);
            // The broadphase keeps two compounds apart only if all their parts ignore each other,
            // so single ignored pairs are sorted out here.
            if (!ca || !cb || ca == cb || ignored(*ca, *cb)) continue;
            const bool trigger = ca->isTrigger() || cb->isTrigger();
            Rigidbody* ra = ca->proxy()->attached;
            Rigidbody* rb = cb->proxy()->attached;
            if (!trigger) {
                // Collisions are told when a moving (non-kinematic) body takes part.
                const bool dynA = ra && !ra->isKinematic() && ca->proxy()->body;
                const bool dynB = rb && !rb->isKinematic() && cb->proxy()->body;
                if (!dynA && !dynB) continue;
            }
            glm::vec3 point = toGlm(pt.getPositionWorldOnB());
            glm::vec3 normal = toGlm(pt.m_normalWorldOnB); // from b towards a
            const std::uint64_t ka = handleKey(*ca), kb = handleKey(*cb);
            // The entry is stored from the side of the smaller handle. With handles 9 for ca and 4
            // for cb the key is {4, 9}, so the normal and the relative velocity below are turned
            // round to fit.
            const bool swap = kb < ka;
            const PairKey key = swap ? PairKey{kb, ka} : PairKey{ka, kb};
            // The points of a manifold mostly name the same pair: looked up once for them.
            if (!last || !(lastKey.a == key.a && lastKey.b == key.b)) {
                // `last` stays valid while more pairs are added, as standard maps do not move
                // their elements on insertion.
                auto [it, isNew] = pairs.try_emplace(key);
                if (isNew) {
                    it->second.entered = true;
                    entered.push_back(key);
                }
                last = &it->second;
                lastKey = key;
            }
            PairState& s = *last;
            if (s.seenStep != steps) {
                // The first point of the pair this step: what the last step found goes.
                s.seenStep = steps;
                s.contacts.clear();
            }
            s.trigger = trigger;
            if (!trigger) {
                // Linear velocities before the step; a side without a body counts as standing
                // still.
                const glm::vec3 va = ra && ra->proxy() ? ra->proxy()->preVelocity : glm::vec3(0);
                const glm::vec3 vb = rb && rb->proxy() ? rb->proxy()->preVelocity : glm::vec3(0);
                s.relativeVelocity = swap ? va - vb : vb - va;
                s.contacts.push_back({point, swap ? -normal : normal, pt.getDistance()});
            }
        }
    }
    std::vector<std::pair<PairKey, PairState*>> stays;
    for (auto it = pairs.begin(); it != pairs.end();) {
        PairState& s = it->second;
        // Not seen in this step means that the two no longer touch. The state moves into the exit
        // list because the entry goes.
        if (s.seenStep != steps) {
            exits.emplace_back(it->first, std::move(s));
            it = pairs.erase(it);
            continue;
        }
        if (s.entered) {
            // A new pair gets its enter call in this step and can get a stay from the next one on.
            s.entered = false;
        } else if (s.stayHeard || s.receiverVersions != receiverVersions(it->first)) {
            // A pointer into the pair set, so that dispatchEvents can store what it learns about
            // listeners. The entry must survive until then; a removal from a callback is queued
            // unless the caller asks for it at once.
            stays.emplace_back(it->first, &s);
        }
        ++it;
    }
    // Enters in the order of the pair set, as before.
    std::sort(entered.begin(), entered.end());
    enters.reserve(entered.size());
    for (const PairKey& key : entered)
        enters.emplace_back(key, pairs.at(key));
    dispatchEvents(enters, stays, exits);
}

namespace {

// The stored state is the view of the key's first collider. The second sees the velocity and the
// normals reversed, so that a normal points towards the collider being told.
Collision sideOf(Collider& self, Collider& other, const PairState& s, bool forA) {
    Collision c;
    c.thisCollider = &self;
    c.collider = &other;
    c.rigidbody = c.collider->attachedRigidbody();
    c.relativeVelocity = forA ? s.relativeVelocity : -s.relativeVelocity;
    c.contacts = s.contacts;
    if (!forA)
        for (ContactPoint& p : c.contacts)
            p.normal = -p.normal;
    return c;
}

enum class Phase { Enter, Stay, Exit };

// Tells both sides; for stays, whether any receiver listened.
bool tell(const PairKey& key, const PairState& s, Phase phase) {
    // Both colliders must still be alive (a callback may have destroyed neither: destroy waits
    // for the end of the frame, but removal may already have purged the pair).
    bool heard = false;
    for (int side = 0; side < 2; ++side) {
        Collider* self = colliderOfKey(side == 0 ? key.a : key.b);
        Collider* other = colliderOfKey(side == 0 ? key.b : key.a);
        // Checked for each side, since the calls to the first may have ended the life of either
        // collider.
        if (!self || !other) return heard;
        if (s.trigger) {
            forEachReceiver(*self, [&](PhysicsCallbacks& cb) {
                if (phase == Phase::Enter) {
                    cb.onTriggerEnter(*other);
                } else if (phase == Phase::Stay) {
                    if (cb.listensForTriggerStay()) cb.onTriggerStay(*other);
                    // Asked after the call: the base version marks its component as not listening
                    // while it runs, so the first stay call is what reveals it.
                    heard = heard || cb.listensForTriggerStay();
                } else {
                    cb.onTriggerExit(*other);
                }
            });
        } else {
            // Built once per side and shared by the receivers of that side.
            const Collision c = sideOf(*self, *other, s, side == 0);
            forEachReceiver(*self, [&](PhysicsCallbacks& cb) {
                if (phase == Phase::Enter) {
                    cb.onCollisionEnter(c);
                } else if (phase == Phase::Stay) {
                    if (cb.listensForCollisionStay()) cb.onCollisionStay(c);
                    heard = heard || cb.listensForCollisionStay();
                } else {
                    cb.onCollisionExit(c);
                }
            });
        }
    }
    return heard;
}

} // namespace

void PhysicsWorld::Impl::dispatchEvents(const std::vector<std::pair<PairKey, PairState>>& enters,
                                        const std::vector<std::pair<PairKey, PairState*>>& stays,
                                        const std::vector<std::pair<PairKey, PairState>>& exits) {
    // While this is set, removals asked for by callbacks are queued, unless they are marked to
    // happen now. Exits are told before enters, and stays come last.
    dispatching = true;
    for (auto& [key, state] : exits)
        tell(key, state, Phase::Exit);
    for (auto& [key, state] : enters)
        tell(key, state, Phase::Enter);
    for (auto& [key, state] : stays) {
        // The versions before the calls: a receiver that changes components is asked again.
        state->receiverVersions = receiverVersions(key);
        state->stayHeard = tell(key, *state, Phase::Stay);
    }
    // Cleared before the flush; otherwise the removals would just be queued again.
    dispatching = false;
    flushPending();
}

void PhysicsWorld::Impl::flushPending() {
    // What the callbacks took out goes now, with the exits it causes.
    for (int round = 0; round < 8 && (!pendingRemovals.empty() || !pendingBodyRemovals.empty());
         ++round) {
        // Worked on as local lists, because the calls made below may add to the members.
        auto colliders = std::move(pendingRemovals);
        auto bodies = std::move(pendingBodyRemovals);
        pendingRemovals.clear();
        pendingBodyRemovals.clear();
        // Only what is still inactive is removed: a component switched off and on again within the
        // callbacks keeps its proxy and its place.
        for (Ref<Rigidbody>& r : bodies)
            if (Rigidbody* rb = r.get(); rb && !rb->isActiveAndEnabled()) removeBody(*rb);
        for (Ref<Collider>& c : colliders)
            if (Collider* col = c.get(); col && !col->isActiveAndEnabled()) removeCollider(*col);
    }
}

// Forgets the pairs that involve this collider, and tells their exits if asked to.
void PhysicsWorld::Impl::purgePairs(Collider& c, bool dispatch) {
    std::vector<std::pair<PairKey, PairState>> exits;
    const std::uint64_t key = handleKey(c);
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.a == key || it->first.b == key) {
            // Collected first and told after the loop, so no callback runs while the set is being
            // walked.
            exits.emplace_back(it->first, it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    if (!dispatch || exits.empty()) return;
    dispatchEvents({}, {}, exits);
}

} // namespace engine
