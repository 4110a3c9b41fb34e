// Joint components: their fields and their place in the world (built by the world).
#include "engine/physics/BulletBackend.h"

namespace engine {

namespace {
// Ties each joint to the current physics world: enabling adds it, disabling or destroying removes
// it, and an edited field marks it for rebuilding. The components hold only settings and a proxy,
// the world's record of the joint; the constraint itself is built by the world. Without a current
// world these calls do nothing.
PhysicsWorld::Impl* worldImpl() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? &w->impl() : nullptr;
}
} // namespace

Joint::Joint() = default;

Joint::~Joint() {
    if (proxy_)
        if (PhysicsWorld::Impl* w = worldImpl()) w->removeJoint(*this);
}

void Joint::describe(Describe<Joint>& d) {
    d.field(ENGINE_MEMBER(connectedBody)).doc("the other body; none holds on to the world");
    d.field(ENGINE_MEMBER(anchor)).unit("m").doc("where the joint sits, in this object's space");
    d.field(ENGINE_MEMBER(connectedAnchor))
        .unit("m")
        .doc("where it sits on the other body (world space without one)");
    d.field(ENGINE_MEMBER(autoConfigureConnectedAnchor))
        .doc("works the connected anchor out from the anchor");
    d.field(ENGINE_MEMBER(enableCollision)).doc("the two bodies still collide with each other");
}

std::vector<std::string> Joint::validate() const {
    std::vector<std::string> warnings = Base::validate();
    // Looks on the joint's own object only, so a Rigidbody on a parent still gives the warning.
    if (!getComponent<Rigidbody>()) warnings.emplace_back("needs a Rigidbody on its object");
    return warnings;
}

void Joint::onFieldsChanged() {
    changed();
}

void Joint::changed() {
    if (!proxy_) return;
    // Marks this joint as out of date, then tells the world that some part of its structure needs
    // work; without a record there is nothing to mark.
    proxy_->dirty = true;
    if (PhysicsWorld::Impl* w = worldImpl()) w->structureDirty = true;
}

void Joint::onEnable() {
    if (PhysicsWorld::Impl* w = worldImpl()) w->addJoint(*this);
}

void Joint::onDisable() {
    if (PhysicsWorld::Impl* w = worldImpl()) w->removeJoint(*this);
}

void Joint::onDestroy() {
    // Unlike the destructor, this does not look at proxy_ first, so removeJoint() has to accept a
    // joint that has no record.
    if (PhysicsWorld::Impl* w = worldImpl()) w->removeJoint(*this);
}

void SpringJoint::describe(Describe<SpringJoint>& d) {
    d.field(ENGINE_MEMBER(spring)).unit("N/m").range(0, std::nullopt).doc("stiffness of the pull");
    d.field(ENGINE_MEMBER(damper))
        .unit("N s/m")
        .range(0, std::nullopt)
        .doc("how much the spring's swing is damped");
    // With a minDistance of 0.2 and a maxDistance of 0.5, the spring stays slack up to 0.5 m.
    d.field(ENGINE_MEMBER(minDistance))
        .unit("m")
        .range(0, std::nullopt)
        .doc("free play before the spring pulls (the larger of the two counts)");
    d.field(ENGINE_MEMBER(maxDistance))
        .unit("m")
        .range(0, std::nullopt)
        .doc("free play before the spring pulls (the larger of the two counts)");
}

void CharacterJoint::describe(Describe<CharacterJoint>& d) {
    d.field(ENGINE_MEMBER(axis)).doc("twist axis, local");
    d.field(ENGINE_MEMBER(swingAxis)).doc("axis of the first swing, local");
    // The two twist ranges meet at 0, so values within them always allow the untwisted pose: -20
    // and 70 leave 90 degrees of travel.
    d.field(ENGINE_MEMBER(lowTwistLimit))
        .unit("degrees")
        .range(-180, 0)
        .doc("furthest twist one way");
    d.field(ENGINE_MEMBER(highTwistLimit))
        .unit("degrees")
        .range(0, 180)
        .doc("furthest twist the other way");
    d.field(ENGINE_MEMBER(swing1Limit)).unit("degrees").range(0, 180).doc("swing about swingAxis");
    d.field(ENGINE_MEMBER(swing2Limit))
        .unit("degrees")
        .range(0, 180)
        .doc("swing about the third axis");
}

} // namespace engine
