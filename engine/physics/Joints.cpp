// Joint components: their fields and their place in the world (built by the world).
#include "engine/physics/BulletBackend.h"

namespace engine {

namespace {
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

void Joint::fields(FieldVisitor& v) {
    Component::fields(v);
    v("connectedBody", connectedBody);
    v("anchor", anchor);
    v("connectedAnchor", connectedAnchor);
    v("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor);
    v("enableCollision", enableCollision);
}

void Joint::onFieldsChanged() {
    changed();
}

void Joint::changed() {
    if (!proxy_) return;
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
    if (PhysicsWorld::Impl* w = worldImpl()) w->removeJoint(*this);
}

void SpringJoint::fields(FieldVisitor& v) {
    Joint::fields(v);
    v("spring", spring);
    v("damper", damper);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
}

void CharacterJoint::fields(FieldVisitor& v) {
    Joint::fields(v);
    v("axis", axis);
    v("swingAxis", swingAxis);
    v("lowTwistLimit", lowTwistLimit);
    v("highTwistLimit", highTwistLimit);
    v("swing1Limit", swing1Limit);
    v("swing2Limit", swing2Limit);
}

} // namespace engine
