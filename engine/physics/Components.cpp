// The collider and rigid-body components: their fields, their switches and what they ask of
// the world.
#include "engine/physics/BulletBackend.h"
#include "engine/physics/Ragdoll.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Carries settings from components into the current physics world and reads live state back from
// it. Setters store the value, limiting it where needed, and then mark the shape or body as
// changed, so the rebuild is left to the world. Enabling adds a component to the world and
// disabling removes it; the proxy is the world's record of it and decides whether calls reach
// Bullet or stay with the stored fields. Without a current world the setters still store their
// values. Closest-point queries are worked out here from the transform, without asking Bullet.
PhysicsWorld::Impl* worldImpl() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? &w->impl() : nullptr;
}

// Closest point of a triangle to p (all in one space).
glm::vec3 closestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                            const glm::vec3& c) {
    // Tests the corners, then the edges, then the face, by the signs of dot products, and returns
    // at the first region that holds p. With a = (0,0,0), b = (1,0,0), c = (0,1,0) and p =
    // (0.5,-1,0), d1 is 0.5, d3 is -0.5 and vc is -1, so edge ab wins at 0.5 / (0.5 + 0.5), giving
    // (0.5,0,0).
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only a p that projects inside the triangle gets here; va, vb and vc are then the unscaled
    // weights of a, b and c, and dividing by their sum makes them add up to 1.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace

// ---- Collider --------------------------------------------------------------------------------

Collider::Collider() = default;

Collider::~Collider() {
    // The derived part is already destroyed at this point, so shape() and closestLocal() can no
    // longer be called on this collider.
    if (proxy_)
        if (PhysicsWorld::Impl* w = worldImpl()) w->removeCollider(*this, true, false);
}

void Collider::setCenter(const glm::vec3& c) {
    center_ = c;
    shapeChanged();
}

void Collider::setIsTrigger(bool trigger) {
    // An unchanged value returns early, which spares the world a needless rebuild.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (PhysicsWorld::Impl* w = worldImpl()) w->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The record already holds the answer; the walk up the ancestors is for a collider that has no
    // record.
    if (proxy_) return proxy_->attached;
    return gameObject().getComponentInParent<Rigidbody>();
}

glm::vec3 Collider::closestPoint(const glm::vec3& point) const {
    // Only position and rotation are undone, not scale, so distances stay in world metres and each
    // closestLocal() must apply lossyScale itself. Undoing an uneven scale would change which
    // point is nearest. For an unrotated unit box at (10,0,0) and a point at (12,0,0), local is
    // (2,0,0), it is clamped to (0.5,0,0), and the result is (10.5,0,0).
    const Transform& t = transform();
    const glm::vec3 centre = t.transformPoint(center_);
    const glm::quat rot = t.rotation();
    const glm::vec3 local = glm::inverse(rot) * (point - centre);
    return centre + rot * closestLocal(local);
}

std::pair<glm::vec3, glm::vec3> Collider::bounds() const {
    btVector3 lo, hi;
    if (proxy_ && proxy_->shape) {
        proxy_->shape->getAabb(colliderPose(*this), lo, hi);
        return {toGlm(lo), toGlm(hi)};
    }
    // Without a built shape the bounds shrink to a single point at the centre, so min equals max
    // and the size is zero.
    const glm::vec3 c = transform().transformPoint(center_);
    return {c, c};
}

void Collider::describe(Describe<Collider>& d) {
    d.field("center", &Self::center_)
        .unit("m")
        .doc("offset of the shape from the object's origin, local");
    d.field("isTrigger", &Self::isTrigger_)
        .doc("reports what enters and leaves instead of blocking it");
}

void Collider::onFieldsChanged() {
    // The fields in describe() are bound straight to the members, so a write through them does not
    // pass through a setter and the rebuild has to be asked for here.
    shapeChanged();
}

void Collider::onEnable() {
    if (PhysicsWorld::Impl* w = worldImpl()) w->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld::Impl* w = worldImpl()) w->removeCollider(*this);
}

void Collider::onDestroy() {
    if (proxy_)
        if (PhysicsWorld::Impl* w = worldImpl()) w->removeCollider(*this, true);
}

void BoxCollider::setSize(const glm::vec3& s) {
    // Negative lengths are stored as given; closestLocal() takes the absolute value.
    size_ = s;
    shapeChanged();
}

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.field("size", &Self::size_).unit("m").doc("edge lengths before the object's scale");
}

glm::vec3 BoxCollider::closestLocal(const glm::vec3& p) const {
    // The absolute value keeps -half below half under a mirrored scale, as clamp needs. Size
    // (2,1,1) with scale (-3,1,1) gives half = (3,0.5,0.5), so p = (5,0.2,0) becomes (3,0.2,0). A
    // point inside comes back unchanged.
    const glm::vec3 half = glm::abs(size_ * transform().lossyScale()) * 0.5f;
    return glm::clamp(p, -half, half);
}

void SphereCollider::setRadius(float r) {
    radius_ = std::max(r, 0.0f);
    shapeChanged();
}

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.field("radius", &Self::radius_)
        .unit("m")
        .range(0, std::nullopt)
        .doc("before scale; the largest axis of the scale applies");
}

glm::vec3 SphereCollider::closestLocal(const glm::vec3& p) const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with scale
    // (1,2,3) gives r = 1.5.
    const float r = radius_ * std::max(s.x, std::max(s.y, s.z));
    const float d = glm::length(p);
    // The inside test also catches a point at the very centre, where d is 0 and the division would
    // fail.
    return d <= r ? p : p * (r / d);
}

void CapsuleCollider::setRadius(float r) {
    radius_ = std::max(r, 0.0f);
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    // A height below twice the radius is kept as given; closestLocal() then treats the capsule as
    // a sphere.
    height_ = std::max(h, 0.0f);
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // A wrong axis leaves the old direction in place, because it is used as a vector index later.
    SKIP_IF(axis < 0 || axis > 2, "a capsule's direction is 0 (X), 1 (Y) or 2 (Z)");
    direction_ = axis;
    shapeChanged();
}

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.field("radius", &Self::radius_)
        .unit("m")
        .range(0, std::nullopt)
        .doc("of the round ends, before scale");
    d.field("height", &Self::height_)
        .unit("m")
        .range(0, std::nullopt)
        .doc("whole length including both ends, before scale");
    d.field("direction", &Self::direction_)
        .range(0, 2)
        .doc("local axis of the length: 0 X, 1 Y, 2 Z");
}

glm::vec3 CapsuleCollider::closestLocal(const glm::vec3& p) const {
    const glm::vec3 s = glm::abs(transform().lossyScale());
    // Clamped again because the direction field can be written without setDirection(), and it
    // indexes the vectors below.
    const int axis = std::clamp(direction_, 0, 2);
    // The two axes across the length set the radius, the larger one counting: for direction 1 they
    // are Z and X.
    const float r = radius_ * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // A capsule is all points within r of a segment, so the caps are taken off the half length.
    // Radius 0.5 and height 2 at scale 1 leave a half segment of 0.5. For p = (3,4.5,0) on the Y
    // axis, onAxis is (0,0.5,0), d is (3,4,0) with length 5, and the result is (0.3,0.9,0).
    const float halfSegment = std::max(height_ * s[axis] * 0.5f - r, 0.0f);
    glm::vec3 onAxis(0.0f);
    onAxis[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
    const glm::vec3 d = p - onAxis;
    const float len = glm::length(d);
    return len <= r ? p : onAxis + d * (r / len);
}

void MeshCollider::setTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    // The list is stored whole even so; the leftover is passed over by the loop in closestLocal()
    // and by the integer division in triangleCount(). Seven indices count as two triangles.
    if (indices.size() % 3 != 0)
        Log::warning("mesh collider on '{}': {} indices do not make whole triangles; the rest is "
                     "dropped",
                     gameObject().path(), indices.size());
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

void MeshCollider::describe(Describe<MeshCollider>& d) {
    d.field("vertices", &Self::vertices_).unit("m").doc("corners of the triangles, local");
    d.field("indices", &Self::indices_).doc("three per triangle, into vertices");
}

std::vector<std::string> MeshCollider::validate() const {
    std::vector<std::string> warnings = Base::validate();
    if (vertices_.empty()) warnings.emplace_back("vertices is empty");
    if (indices_.size() % 3 != 0) warnings.emplace_back("indices is not three per triangle");
    // Counts indices, not triangles. With 4 vertices, the indices 0, 1, 4, -1, 2, 3 give 2,
    // although both triangles are affected.
    const auto outside = std::ranges::count_if(indices_, [this](int i) {
        return i < 0 || static_cast<std::size_t>(i) >= vertices_.size();
    });
    if (outside > 0) warnings.push_back(fmt::format("indices has {} outside vertices", outside));
    return warnings;
}

glm::vec3 MeshCollider::closestLocal(const glm::vec3& p) const {
    // The shape space is centred on `center`; vertices are relative to the object's origin.
    const glm::vec3 s = transform().lossyScale();
    // Adding c takes p into the space of the scaled vertices and subtracting it brings the result
    // back. A center of (1,0,0) at scale 2 gives c = (2,0,0). The scale keeps its sign here, since
    // mirroring really does move the vertices.
    const glm::vec3 c = center() * s;
    // Returned as it is when the mesh has no usable triangle.
    glm::vec3 best = p;
    // A negative distance means that nothing has been found yet, so the first valid triangle is
    // taken whatever its distance.
    float bestD = -1.0f;
    const int n = static_cast<int>(vertices_.size());
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round on an empty
    // list.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const int a = indices_[i], b = indices_[i + 1], d = indices_[i + 2];
        if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
        const glm::vec3 q =
            closestOnTriangle(p + c, vertices_[a] * s, vertices_[b] * s, vertices_[d] * s) - c;
        const float dist = glm::length(q - p);
        if (bestD < 0.0f || dist < bestD) {
            bestD = dist;
            best = q;
        }
    }
    return best;
}

// ---- Rigidbody -------------------------------------------------------------------------------

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (proxy_)
        if (PhysicsWorld::Impl* w = worldImpl()) w->removeBody(*this, true);
}

void Rigidbody::changed() {
    // The two marks work together: one says which body has new settings, the other tells the world
    // that there is something to look for. With no record, the values just stay in the fields.
    if (proxy_) {
        proxy_->settingsDirty = true;
        if (PhysicsWorld::Impl* w = worldImpl()) w->structureDirty = true;
    }
}

void Rigidbody::setMass(float kg) {
    // Kept above zero because Bullet takes a mass of 0 to mean a body that cannot be moved.
    mass_ = std::max(kg, 1e-4f);
    changed();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (proxy_ && !kinematic) proxy_->writtenPose = transform().localToWorldMatrix();
    // The marks have to be set before prepare() is called below. While the world is dispatching,
    // that call is left out and the marks stay set for a later one.
    changed();
    // Applied at once so that the next force or velocity lands on the right kind of body.
    if (PhysicsWorld::Impl* w = worldImpl(); w && proxy_ && !w->dispatching) w->prepare();
}

void Rigidbody::setUseGravity(bool gravity) {
    useGravity_ = gravity;
    changed();
}

void Rigidbody::setDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    changed();
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    changed();
}

void Rigidbody::setConstraints(int flags) {
    constraints_ = flags & RigidbodyConstraints::FreezeAll;
    changed();
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    changed();
}

glm::vec3 Rigidbody::velocity() const {
    return proxy_ ? toGlm(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    // Stored in every case, so that velocity() has an answer without a record. A kinematic body's
    // Bullet velocity is left alone.
    velocity_ = v;
    if (proxy_ && !isKinematic_) {
        proxy_->body->setLinearVelocity(toBt(v));
        // A sleeping body is not simulated, so without waking it the new velocity would have no
        // effect.
        proxy_->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return proxy_ ? toGlm(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (proxy_ && !isKinematic_) {
        proxy_->body->setAngularVelocity(toBt(w));
        proxy_->body->activate(true);
    }
}

glm::vec3 Rigidbody::centerOfMass() const {
    return centerOfMass_;
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    centerOfMass_ = local;
    centerOfMassSet_ = true;
    // Bullet puts a body's origin at its centre of mass, so moving the centre shifts every shape
    // relative to the body. That needs a rebuild, not just new settings.
    if (proxy_) proxy_->rebuild = true;
    changed();
}

void Rigidbody::resetCenterOfMass() {
    // Only the flag is dropped; the stored vector keeps its last value.
    centerOfMassSet_ = false;
    if (proxy_) proxy_->rebuild = true;
    changed();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    // While a rebuild is pending, Bullet's origin still shows the old centre of mass, so the
    // stored one is used instead.
    if (proxy_ && !proxy_->rebuild) return toGlm(proxy_->body->getWorldTransform().getOrigin());
    return transform().transformPoint(centerOfMass_);
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    SKIP_IF(!proxy_, "the body is not in a physics world");
    if (isKinematic_) return;
    btRigidBody& b = *proxy_->body;
    const float m = std::max(mass_, 1e-4f);
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(toBt(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides by mass, so multiplying first cancels it: 2 m/s² on a 5 kg body is
        // applied as 10 N and gives 2 m/s² again.
        b.applyCentralForce(toBt(force * m));
        break;
    case ForceMode::Impulse:
        b.applyCentralImpulse(toBt(force));
        break;
    case ForceMode::VelocityChange:
        // Setting a velocity directly bypasses the linear factor that Bullet applies to forces and
        // impulses, so it is multiplied in here to keep frozen axes still.
        b.setLinearVelocity(b.getLinearVelocity() + toBt(force) * b.getLinearFactor());
        break;
    }
    b.activate(true);
}

void Rigidbody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    // Uses the rotation alone, so the object's scale does not change the strength of the force.
    addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    SKIP_IF(!proxy_, "the body is not in a physics world");
    if (isKinematic_) return;
    // The full force acts on the centre of mass wherever worldPoint lies. A force (0,3,0) applied
    // 2 m along X from the centre adds the torque (0,0,6); one whose line passes through the
    // centre adds none.
    addForce(force, mode);
    // The turning part: r x F, as torque of the same mode.
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    SKIP_IF(!proxy_, "the body is not in a physics world");
    if (isKinematic_) return;
    btRigidBody& b = *proxy_->body;
    switch (mode) {
    case ForceMode::Force:
        b.applyTorque(toBt(torque));
        break;
    case ForceMode::Acceleration:
        // The inertia tensor plays the part that mass plays in addForce(): Bullet multiplies by
        // its inverse, so the requested angular acceleration comes out whatever the body's shape.
        b.applyTorque(b.getInvInertiaTensorWorld().inverse() * toBt(torque));
        break;
    case ForceMode::Impulse:
        b.applyTorqueImpulse(toBt(torque));
        break;
    case ForceMode::VelocityChange:
        b.setAngularVelocity(b.getAngularVelocity() + toBt(torque) * b.getAngularFactor());
        break;
    }
    b.activate(true);
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& center, float radius,
                                  float upwardsModifier, ForceMode mode) {
    SKIP_IF(!proxy_, "the body is not in a physics world");
    // The lowered origin changes only the direction; distance and falloff use the real centre.
    // With force 100, centre (0,0,0), radius 6, upwardsModifier 4 and the body at (3,0,0), falloff
    // is 0.5, the direction is (3,4,0) / 5 and the applied force is (30,40,0).
    const glm::vec3 origin = center - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 com = worldCenterOfMass();
    const float distance = glm::length(com - center);
    // A radius of 0 or less means no limit: no body is out of reach and the falloff stays 1.
    if (radius > 0.0f && distance > radius) return;
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    glm::vec3 dir = com - origin;
    const float len = glm::length(dir);
    // A body almost exactly at the origin has no usable direction, so it is pushed straight up
    // instead of being divided by a length near zero.
    dir = len > 1e-5f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    addForce(dir * force * falloff, mode);
}

void Rigidbody::movePosition(const glm::vec3& p) {
    // Only the transform is written, so this also works for a body without a record.
    transform().setPosition(p);
}

void Rigidbody::moveRotation(const glm::quat& q) {
    transform().setRotation(q);
}

bool Rigidbody::isSleeping() const {
    if (!proxy_ || isKinematic_) return false;
    const int s = proxy_->body->getActivationState();
    // A body that Bullet merely considers ready for sleep still counts as awake.
    return s == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    if (!proxy_ || isKinematic_) return;
    // Speeds are cleared first so that the body does not carry on with its old motion when it is
    // woken.
    proxy_->body->setLinearVelocity(btVector3(0, 0, 0));
    proxy_->body->setAngularVelocity(btVector3(0, 0, 0));
    proxy_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    // Passing true forces the wake-up, which Bullet would otherwise skip for a kinematic body.
    if (proxy_) proxy_->body->activate(true);
}

void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("mass", &Self::mass_).unit("kg").range(0, std::nullopt).doc("how heavy the body is");
    d.field("isKinematic", &Self::isKinematic_)
        .doc("follows its transform and pushes dynamic bodies aside");
    d.field("useGravity", &Self::useGravity_).doc("falls under the world's gravity");
    d.field("drag", &Self::drag_)
        .unit("1/s")
        .range(0, std::nullopt)
        .doc("how fast moving slows down");
    d.field("angularDrag", &Self::angularDrag_)
        .unit("1/s")
        .range(0, std::nullopt)
        .doc("how fast spinning slows down");
    d.field("constraints", &Self::constraints_)
        .range(0, RigidbodyConstraints::FreezeAll)
        .doc("freeze bits: 2/4/8 position x/y/z, 16/32/64 rotation x/y/z");
    d.field("collisionDetectionMode", &Self::detection_)
        .doc("continuous modes keep fast bodies from passing through thin walls");
    // The stored value, not the one worked out from the colliders: writing one fixes it there.
    d.property(
         "centerOfMass", [](const Rigidbody& r) { return r.centerOfMass_; },
         &Rigidbody::setCenterOfMass)
        .unit("m")
        .doc("local; worked out from the colliders until set");
    // Written through the setters so that a running body takes them at once.
    d.property(ENGINE_MEMBER(velocity), &Rigidbody::setVelocity)
        .state()
        .unit("m/s")
        .doc("how fast it moves, world space");
    d.property(ENGINE_MEMBER(angularVelocity), &Rigidbody::setAngularVelocity)
        .state()
        .unit("radians/s")
        .doc("how fast it spins, world space");
}

void Rigidbody::onFieldsChanged() {
    // Field writes bypass setMass(), so its lower limit is applied again. Which field changed is
    // not known here, hence the full rebuild.
    mass_ = std::max(mass_, 1e-4f);
    if (proxy_) proxy_->rebuild = true;
    changed();
}

void Rigidbody::onEnable() {
    if (PhysicsWorld::Impl* w = worldImpl()) w->addBody(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld::Impl* w = worldImpl()) w->removeBody(*this);
}

void Rigidbody::onDestroy() {
    if (proxy_)
        if (PhysicsWorld::Impl* w = worldImpl()) w->removeBody(*this, true);
}

void registerPhysicsComponents(ComponentRegistry& registry) {
    // Collider itself is not listed: it has pure virtual functions, so no object of it can be
    // created.
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<CharacterController>();
    registry.add<Rigidbody>();
    registry.add<SpringJoint>();
    registry.add<CharacterJoint>();
    registry.add<Ragdoll>();
}

} // namespace engine
