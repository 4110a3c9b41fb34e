// The Bullet side of the physics world (backend only: nothing outside engine/physics includes
// this). Records kept for each collider, body and joint, and the world that steps them.
#pragma once

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine {

struct BodyProxy;

// What a Bullet collision object's user pointer names: a collider with an object of its own,
// or a body's compound of colliders.
struct ObjectOwner {
    ColliderProxy* collider = nullptr;
    BodyProxy* body = nullptr;
};

struct ColliderProxy {
    Collider* owner = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    glm::vec3 shapeScale{0.0f};                // the lossyScale the shape was built for
    std::unique_ptr<btCollisionObject> object; // when it stands alone
    ObjectOwner ownerInfo;
    BodyProxy* body = nullptr;     // the compound it is a part of, or null
    Rigidbody* attached = nullptr; // the body it moves with (also for a trigger under a body)
    bool controller = false;       // a CharacterController
    int layer = -1;                // the object's layer when last looked at
    bool inWorld = false;
    bool shapeDirty = true;
    bool attachDirty = true;
    glm::mat4 syncedPose{0.0f};
    std::size_t index = 0; // in Impl::colliders
};

struct BodyProxy {
    Rigidbody* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    ObjectOwner ownerInfo;
    std::vector<ColliderProxy*> members; // compound child i is members[i]
    glm::vec3 comScaled{0.0f};           // body frame origin in the object's rotated frame
    int layer = -1;
    glm::vec3 inertia{1.0f};
    bool inWorld = false;
    bool rebuild = true;
    bool settingsDirty = true;
    glm::mat4 writtenPose{0.0f};
    glm::vec3 preVelocity{0.0f};
    btVector3 preOrigin{0, 0, 0}; // where the body was before the step
    std::size_t index = 0;
};

struct JointProxy {
    Joint* owner = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* a = nullptr;
    Rigidbody* b = nullptr;
    bool dirty = true;
    std::size_t index = 0;
};

// Colliders are ordered by their handles, never by their addresses: the same seed and input
// then tell the same contacts in the same order on every run.
inline std::uint64_t handleKey(const Object& o) {
    const Handle h = o.handle();
    return (static_cast<std::uint64_t>(h.slot) << 32) | h.generation;
}

// Two touching colliders, by handle key (a < b); the pairs are told in this order.
struct PairKey {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    friend bool operator<(const PairKey& x, const PairKey& y) {
        return x.a != y.a ? x.a < y.a : x.b < y.b;
    }
};

// The collider a handle key names, or null once it is gone.
inline Collider* colliderOfKey(std::uint64_t key) {
    const Handle h{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
    return Ref<Collider>::fromHandle(h).get();
}

// Kept from step to step while the pair touches: the set is updated in place, not rebuilt.
struct PairState {
    bool trigger = false;
    std::vector<ContactPoint> contacts; // normals point from b towards a
    glm::vec3 relativeVelocity{0.0f};   // b's velocity minus a's
    std::uint64_t seenStep = 0;         // the last step that found it touching
    bool entered = false;               // its enter is told this step
    // Stays are told while someone listens: whether anyone did at the last stay told, and
    // the live-component versions of the objects that receive them at that time.
    bool stayHeard = true;
    std::array<std::uint64_t, 4> receiverVersions{};
};

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    } filter;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<JointProxy>> joints;
    bool structureDirty = true;
    bool attachAllDirty = true;
    bool sortBodies = true;
    std::uint64_t hierarchySeen = 0;
    std::uint32_t layersSeen = 0;
    bool refilter = false;                                          // the ignored pairs changed
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignoredPairs; // collider handle keys
    std::map<PairKey, PairState> pairs;
    std::uint64_t steps = 0; // fixed steps gathered so far
    bool dispatching = false;
    std::vector<Ref<Collider>> pendingRemovals;
    std::vector<Ref<Rigidbody>> pendingBodyRemovals;

    // ---- registration (from the components)
    void addCollider(Collider& c);
    // Removal waits for the end of the step while callbacks run, unless `now` (destruction).
    // `tell`: the exits it causes are told (not from a destructor, where the collider is
    // half gone).
    void removeCollider(Collider& c, bool now = false, bool tell = true);
    void colliderChanged(Collider& c);
    void addBody(Rigidbody& r);
    void removeBody(Rigidbody& r, bool now = false);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);

    // ---- the step
    void prepare(); // applies structural changes (cheap when there are none)
    void syncTransforms(bool placeKinematic);
    void step(float dt);
    void writeBack();
    void stopFastBodies();
    void gatherPairs();
    // Enters and exits are copies (the pairs they name may go while they are told); stays
    // point into the pair set, which only changes at the end of the step.
    void dispatchEvents(const std::vector<std::pair<PairKey, PairState>>& enters,
                        const std::vector<std::pair<PairKey, PairState*>>& stays,
                        const std::vector<std::pair<PairKey, PairState>>& exits);
    void flushPending();

    // ---- helpers
    void buildShape(ColliderProxy& p);
    void refreshAttachment(ColliderProxy& p);
    void rebuildBody(BodyProxy& b);
    void applySettings(BodyProxy& b);
    void removeFromWorld(ColliderProxy& p);
    void removeFromWorld(BodyProxy& b);
    void purgePairs(Collider& c, bool dispatch);
    void buildJoint(JointProxy& j);
    void dropJointsOf(Rigidbody& r);
    void refilterPairs();
    bool mayInteract(const btCollisionObject& a, const btCollisionObject& b) const;
    bool ignored(const Collider& a, const Collider& b) const;
    btTransform bodyFrame(const BodyProxy& b) const;
    Collider* colliderOf(const btCollisionObject* o, int childIndex) const;
    static bool isMover(const ObjectOwner& o);
    // Neither a moving (non-kinematic) body, a trigger nor a character controller.
    static bool isQuiet(const ObjectOwner& o);
    static int layerOf(const ObjectOwner& o);
};

// Conversions.
inline btVector3 toBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

// The world pose (position and rotation, no scale) of a collider's shape centre.
btTransform colliderPose(const Collider& c);

} // namespace engine
