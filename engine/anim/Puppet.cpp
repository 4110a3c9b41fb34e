// The demo puppet's bones and its event receiver.
#include "engine/anim/Puppet.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Builds a humanoid of box bones from a table and gives its root the components that animate it
// and count its events. createPuppet walks kBones in order, makes one object per row under its
// parent's transform and copies the box size and centre into a PuppetBox, which only holds data.
// The root then gets a PuppetEvents, whose methods are registered in describe, and an Animator
// with the puppet controller.
void PuppetBox::describe(Describe<PuppetBox>& d) {
    d.field(ENGINE_MEMBER(size)).unit("m").range(0, std::nullopt).doc("edges of the bone's box");
    d.field(ENGINE_MEMBER(center)).unit("m").doc("middle of the box, from the joint");
}

void PuppetEvents::OnStep(int foot) {
    ++steps;
    // 0 is left; any other value is logged as right.
    Log::info("footstep {} of '{}'", foot == 0 ? "left" : "right", gameObject().name());
}

void PuppetEvents::OnHit() {
    ++hits;
    Log::info("'{}' strikes", gameObject().name());
}

void PuppetEvents::describe(Describe<PuppetEvents>& d) {
    d.method(ENGINE_MEMBER(OnStep)).doc("a footstep: 0 left, 1 right");
    d.method(ENGINE_MEMBER(OnHit)).doc("the attack's blow lands");
}

namespace {

struct BoneDef {
    const char* name;
    // A parent must stand above its children in the table: createPuppet reads made[parent], which
    // is null until that row has been built.
    int parent;       // index in the table, -1 for the puppet's root
    // Offsets add up along the chain: the left foot's joint is 1 - 0.05 - 0.45 - 0.42 = 0.08 m
    // above the puppet's origin.
    glm::vec3 joint;  // local position of the joint
    glm::vec3 size;   // box size
    // For an upper arm 0.3 m long, -0.15 makes the box reach from the joint down to -0.3, where
    // the lower arm's joint sits.
    glm::vec3 center; // box centre from the joint
};

// Limbs hang down from their joints; the hips stand 1 m above the puppet's origin.
const BoneDef kBones[kPuppetBones] = {
    {"Hips", -1, {0, 1.0f, 0}, {0.32f, 0.14f, 0.18f}, {0, 0, 0}},
    {"Spine", 0, {0, 0.08f, 0}, {0.28f, 0.2f, 0.16f}, {0, 0.1f, 0}},
    {"Chest", 1, {0, 0.2f, 0}, {0.36f, 0.26f, 0.2f}, {0, 0.13f, 0}},
    {"Neck", 2, {0, 0.28f, 0}, {0.08f, 0.08f, 0.08f}, {0, 0.04f, 0}},
    {"Head", 3, {0, 0.08f, 0}, {0.2f, 0.24f, 0.22f}, {0, 0.12f, 0}},
    {"LeftUpperArm", 2, {-0.22f, 0.24f, 0}, {0.09f, 0.3f, 0.09f}, {0, -0.15f, 0}},
    {"LeftLowerArm", 5, {0, -0.3f, 0}, {0.08f, 0.3f, 0.08f}, {0, -0.15f, 0}},
    {"RightUpperArm", 2, {0.22f, 0.24f, 0}, {0.09f, 0.3f, 0.09f}, {0, -0.15f, 0}},
    {"RightLowerArm", 7, {0, -0.3f, 0}, {0.08f, 0.3f, 0.08f}, {0, -0.15f, 0}},
    {"LeftUpperLeg", 0, {-0.1f, -0.05f, 0}, {0.12f, 0.45f, 0.12f}, {0, -0.22f, 0}},
    {"LeftLowerLeg", 9, {0, -0.45f, 0}, {0.1f, 0.42f, 0.1f}, {0, -0.21f, 0}},
    {"LeftFoot", 10, {0, -0.42f, 0}, {0.1f, 0.06f, 0.22f}, {0, -0.03f, 0.05f}},
    {"RightUpperLeg", 0, {0.1f, -0.05f, 0}, {0.12f, 0.45f, 0.12f}, {0, -0.22f, 0}},
    {"RightLowerLeg", 12, {0, -0.45f, 0}, {0.1f, 0.42f, 0.1f}, {0, -0.21f, 0}},
    {"RightFoot", 13, {0, -0.42f, 0}, {0.1f, 0.06f, 0.22f}, {0, -0.03f, 0.05f}},
};

} // namespace

GameObject& createPuppet(Scene& scene, std::string name, Transform* parent) {
    GameObject& root = scene.createObject(std::move(name), parent);
    Transform* made[kPuppetBones] = {};
    for (int i = 0; i < kPuppetBones; ++i) {
        const BoneDef& b = kBones[i];
        Transform* up = b.parent < 0 ? &root.transform() : made[b.parent];
        GameObject& bone = scene.createObject(b.name, up);
        bone.transform().setLocalPosition(b.joint);
        PuppetBox& box = bone.addComponent<PuppetBox>();
        box.size = b.size;
        box.center = b.center;
        made[i] = &bone.transform();
    }
    root.addComponent<PuppetEvents>();
    // Added once the bones stand at their joints, since a PoseMixer takes the pose a bone has when
    // first needed as its bind pose.
    Animator& animator = root.addComponent<Animator>();
    animator.controllerPath = "puppet.controller.json";
    animator.setController(loadAnimatorController(animator.controllerPath));
    return root;
}

} // namespace engine
