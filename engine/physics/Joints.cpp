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

void Joint::describe(Describe<Joint>& d) {
    d.field(ENGINE_MEMBER(connectedBody));
    d.field(ENGINE_MEMBER(anchor));
    d.field(ENGINE_MEMBER(connectedAnchor));
    d.field(ENGINE_MEMBER(autoConfigureConnectedAnchor));
    d.field(ENGINE_MEMBER(enableCollision));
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

void SpringJoint::describe(Describe<SpringJoint>& d) {
    d.field(ENGINE_MEMBER(spring));
    d.field(ENGINE_MEMBER(damper));
    d.field(ENGINE_MEMBER(minDistance));
    d.field(ENGINE_MEMBER(maxDistance));
}

void CharacterJoint::describe(Describe<CharacterJoint>& d) {
    d.field(ENGINE_MEMBER(axis));
    d.field(ENGINE_MEMBER(swingAxis));
    d.field(ENGINE_MEMBER(lowTwistLimit));
    d.field(ENGINE_MEMBER(highTwistLimit));
    d.field(ENGINE_MEMBER(swing1Limit));
    d.field(ENGINE_MEMBER(swing2Limit));
}

} // namespace engine
