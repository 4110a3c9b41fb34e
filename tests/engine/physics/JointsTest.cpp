// Joints and ragdolls: a spring holding a weight, and a jointed bone chain that falls limp and
// is put back in its recorded pose.
#include "PhysicsFixture.h"

#include "engine/physics/Joints.h"
#include "engine/physics/Ragdoll.h"

namespace physics_test {

using namespace engine;

TEST_F(PhysicsTest, ASpringHoldsAWeightWhereItsPullMatchesGravity) {
    GameObject& weight = scene().createObject("Weight");
    weight.transform().setPosition({0, 5, 0});
    weight.addComponent<SphereCollider>().setRadius(0.2f);
    weight.addComponent<Rigidbody>().setMass(2.0f);
    SpringJoint& spring = weight.addComponent<SpringJoint>();
    spring.spring = 200.0f;
    spring.damper = 20.0f;
    run(6.0);
    // 2 kg x 9.81 m/s^2 / 200 N/m below where it was hung.
    EXPECT_NEAR(weight.transform().position().y, 5.0f - 2.0f * 9.81f / 200.0f, 0.02f);
    EXPECT_NEAR(weight.transform().position().x, 0.0f, 1e-3f);
    destroy(&spring);
    run(0.5);
    EXPECT_LT(weight.transform().position().y, 4.0f); // let go, it falls
}

// A three-bone chain (hips, spine, head) under a character root, joined by character joints.
class RagdollChain : public PhysicsTest {
protected:
    RagdollChain() : root(scene().createObject("Character")) {
        ground();
        root.transform().setPosition({0, 1, 0});
        hips = &bone("Hips", &root.transform(), {0, 0, 0});
        spine = &bone("Spine", &hips->transform(), {0, 0.5f, 0});
        head = &bone("Head", &spine->transform(), {0, 0.5f, 0});
        joint(*spine, *hips);
        joint(*head, *spine);
        ragdoll = &root.addComponent<Ragdoll>();
        ragdoll->recordRestPose();
        ragdoll->setKinematic(true);
    }
    GameObject& bone(const char* name, Transform* parent, const glm::vec3& local) {
        GameObject& g = scene().createObject(name, parent);
        g.transform().setLocalPosition(local);
        auto& c = g.addComponent<CapsuleCollider>();
        c.setRadius(0.1f);
        c.setHeight(0.45f);
        c.setCenter({0, 0.25f, 0});
        g.addComponent<Rigidbody>();
        return g;
    }
    void joint(GameObject& child, GameObject& parent) {
        auto& j = child.addComponent<CharacterJoint>();
        j.connectedBody = parent.getComponent<Rigidbody>();
    }
    GameObject& root;
    GameObject* hips = nullptr;
    GameObject* spine = nullptr;
    GameObject* head = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollChain, KinematicBonesHoldTheirPose) {
    ASSERT_EQ(ragdoll->bones().size(), 3u);
    run(1.0);
    EXPECT_NEAR(head->transform().position().y, 2.0f, 1e-4f);
}

TEST_F(RagdollChain, FallsLimpWithItsJointsHeldAndIsRestoredToItsPose) {
    hips->getComponent<Rigidbody>()->setVelocity({0, 0, 0});
    ragdoll->setKinematic(false);
    head->getComponent<Rigidbody>()->addForce({3, 0, 0}, ForceMode::VelocityChange);
    run(3.0);
    EXPECT_LT(head->transform().position().y, 0.6f); // collapsed onto the ground
    EXPECT_GT(head->transform().position().y, 0.0f); // but not through it
    // Each joint keeps its bones together at the joint.
    const float gap =
        glm::length(spine->transform().position() - hips->transform().transformPoint({0, 0.5f, 0}));
    EXPECT_LT(gap, 0.05f);

    ragdoll->restorePose();
    EXPECT_TRUE(head->getComponent<Rigidbody>()->isKinematic());
    for (const Ragdoll::Bone& b : ragdoll->bones()) {
        const Transform& t = b.body->transform();
        EXPECT_NEAR(glm::length(t.localPosition() - b.localPosition), 0.0f, 1e-4f);
        EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), b.localRotation)), 1.0f, 1e-4f);
    }
    auto hit = Physics::raycast({0, 3, 0}, {0, -1, 0});
    ASSERT_TRUE(hit); // the world sees the bones where they were put back, at once
    EXPECT_EQ(&hit->collider->gameObject(), head);
    run(1.0);
    EXPECT_NEAR(head->transform().position().y, 2.0f, 1e-3f);
}

TEST_F(RagdollChain, BonesCanBeKeptFromCollidingWithTheCharactersCapsule) {
    GameObject& capsule = scene().createObject("Capsule");
    capsule.transform().setPosition({0, 1, 0});
    auto& cc = capsule.addComponent<CharacterController>();
    ragdoll->ignoreCollisionsWith(cc);
    EXPECT_TRUE(Physics::getIgnoreCollision(*hips->getComponent<Collider>(), cc));
    EXPECT_TRUE(Physics::getIgnoreCollision(*head->getComponent<Collider>(), cc));
    EXPECT_FALSE(Physics::getIgnoreCollision(*head->getComponent<Collider>(),
                                             *scene().find("Ground")->getComponent<Collider>()));
    // The capsule walks through the bones.
    for (int i = 0; i < 50; ++i)
        cc.move({0.04f, 0, 0});
    EXPECT_NEAR(capsule.transform().position().x, 2.0f, 0.01f);
}

} // namespace physics_test
