// Physics components as scene files and the console see them: created by type name, their
// fields named as the rest of the engine expects and holding the engine's defaults.
#include "PhysicsFixture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Joints.h"

#include <map>

namespace physics_test {

using namespace engine;

// Field name -> value as text, for the fields a component declares.
class FieldDump : public FieldVisitor {
public:
    std::map<std::string, std::string> values;
    // Called once for each field that a component's visitFields reports. The kind says what type
    // f.ptr points to, so each case must cast to exactly that type.
    void visit(const FieldInfo& info, const FieldRef& f) override {
        std::string text;
        switch (f.kind) {
        case FieldKind::Bool:
            text = *static_cast<bool*>(f.ptr) ? "true" : "false";
            break;
        case FieldKind::Int:
            text = std::to_string(*static_cast<int*>(f.ptr));
            break;
        case FieldKind::Float:
            // fmt writes the shortest text that reads back as the same float, so 0.3f becomes
            // "0.3" and 1.0f becomes "1". The expected values in the tests rely on this;
            // std::to_string would give "0.300000".
            text = fmt::format("{}", *static_cast<float*>(f.ptr));
            break;
        case FieldKind::Vec3: {
            const auto& v = *static_cast<glm::vec3*>(f.ptr);
            text = fmt::format("{},{},{}", v.x, v.y, v.z);
            break;
        }
        case FieldKind::Enum:
            // An enum is read through the field's own getter and shown by name, which lets a table
            // say "Discrete" instead of a number.
            text = *f.enumInfo->nameOf(f.getEnum(f.ptr));
            break;
        default:
            // Other kinds still get an entry, so the field is known to exist, but its value cannot
            // be compared.
            text = "?";
            break;
        }
        values[info.name] = text;
    }
};

// Each row makes a component from its type name alone, dumps its fields as text and compares one
// of them. Scene files depend on these names and defaults, so renaming a field or changing a
// default has to show up here.
TEST_F(PhysicsTest, ComponentsAreMadeByNameWithTheEngineDefaults) {
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    struct Case {
        const char* type;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"BoxCollider", "size", "1,1,1"},
        {"BoxCollider", "center", "0,0,0"},
        {"BoxCollider", "isTrigger", "false"},
        {"BoxCollider", "enabled", "true"},
        {"SphereCollider", "radius", "0.5"},
        {"CapsuleCollider", "height", "2"},
        {"CapsuleCollider", "radius", "0.5"},
        {"Rigidbody", "mass", "1"},
        {"Rigidbody", "useGravity", "true"},
        {"Rigidbody", "isKinematic", "false"},
        {"Rigidbody", "collisionDetectionMode", "Discrete"},
        {"Rigidbody", "velocity", "0,0,0"},
        {"CharacterController", "slopeLimit", "45"},
        {"CharacterController", "stepOffset", "0.3"},
        {"CharacterController", "skinWidth", "0.08"},
        {"SpringJoint", "spring", "10"},
        {"CharacterJoint", "swing1Limit", "40"},
    };
    GameObject& g = scene().createObject("Holder");
    for (const Case& c : cases) {
        const ComponentType* type = registry.find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        Component* made = g.addComponent(*type);
        ASSERT_NE(made, nullptr) << c.type;
        FieldDump dump;
        made->visitFields(dump);
        // Looking up a field that was not reported inserts an empty string, so a missing or
        // renamed field fails the comparison in the same way as a wrong value.
        EXPECT_EQ(dump.values[c.field], c.value) << c.type << "." << c.field;
        // Several rows make the same type on one holder, so each row gives up its component once
        // it has been read.
        destroy(made);
    }
    EXPECT_NE(registry.find("Collider"), nullptr); // searchable by the base type
}

// Changes a collider and a body through their fields instead of their setters, then checks that
// the simulation and the queries follow. The first run makes sure both are already part of a
// moving world when the change arrives.
TEST_F(PhysicsTest, FieldsWrittenByAToolReachTheRunningWorld) {
    ground();
    GameObject& crate = box("Crate", {0, 2, 0}, {1, 1, 1});
    auto& c = *crate.getComponent<BoxCollider>();
    Rigidbody& rb = crate.addComponent<Rigidbody>();
    run(0.1);
    // A scene loader or the console writes fields and then says so.
    const FieldValue::Record size{{"size", FieldValue{glm::vec3(1, 4, 1)}}};
    FieldRestore restore(size, {});
    c.visitFields(restore);
    // Comes after the visitor has finished, so the component takes up the values that were
    // written.
    c.onFieldsChanged();
    const FieldValue::Record kinematicOn{{"isKinematic", FieldValue{true}}};
    FieldRestore kinematic(kinematicOn, {});
    rb.visitFields(kinematic);
    rb.onFieldsChanged();
    run(1.0);
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_GT(crate.transform().position().y, 1.5f); // held, not fallen
    auto hit = Physics::raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The height is now 4 m, so the top is 2 m above the centre. With the old size it would be
    // only 0.5 m above.
    EXPECT_NEAR(hit->point.y, crate.transform().position().y + 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, MeshCollidersAndJointsWarnAboutBrokenSceneData) {
    using Warnings = std::vector<std::string>;
    GameObject& rock = scene().createObject("Rock");
    auto& mesh = rock.addComponent<MeshCollider>();
    // With no vertices there is just this one warning; the equally empty index list adds none.
    EXPECT_EQ(mesh.validate(), Warnings{"vertices is empty"});
    // Five indices do not divide into threes, and index 3 is outside the valid range 0 to 2 for
    // three vertices. Both problems are reported together, in this order.
    mesh.setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 3, 0});
    EXPECT_EQ(mesh.validate(),
              (Warnings{"indices is not three per triangle", "indices has 1 outside vertices"}));
    mesh.setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    EXPECT_TRUE(mesh.validate().empty());

    GameObject& hinge = scene().createObject("Hinge");
    auto& joint = hinge.addComponent<SpringJoint>();
    // The missing Rigidbody is reported by validate, not refused when the joint is added, so the
    // body may be added after the joint.
    EXPECT_EQ(joint.validate(), Warnings{"needs a Rigidbody on its object"});
    hinge.addComponent<Rigidbody>();
    EXPECT_TRUE(joint.validate().empty()); // no connected body holds on to the world
}

} // namespace physics_test

namespace physics_test {

// Mass and collision mode are settings and go over to the copy; velocity is not. The prefab stays
// hidden at its own place while the copy falls.
TEST_F(PhysicsTest, AnInstantiatedCopyOfAHiddenPrefabFallsOnItsOwn) {
    ground();
    GameObject& prefab = box("Bucket", {0, 3, 0}, {0.4f, 0.4f, 0.4f});
    Rigidbody& original = prefab.addComponent<Rigidbody>();
    original.setMass(3.0f);
    original.setCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    original.setVelocity({5, 0, 0}); // run-time state: the copy starts at rest
    prefab.setActive(false);
    // glm::quat takes w first, so this is the identity rotation.
    GameObject& copy = instantiate(prefab, glm::vec3(2, 3, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy.getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(copy.getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    // The copy comes from a hidden prefab, so it is switched on before the run in which it has to
    // fall.
    copy.setActive(true);
    run(2.0);
    Rigidbody* body = copy.getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(body->collisionDetectionMode(), CollisionDetectionMode::ContinuousDynamic);
    // The box is 0.4 m high, so at rest on the ground its centre is at y = 0.2.
    EXPECT_NEAR(copy.transform().position().y, 0.2f, 0.03f);
    // A copied velocity of 5 m/s would have carried it well away from x = 2 in these two seconds.
    EXPECT_NEAR(copy.transform().position().x, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(prefab.transform().position().y, 3.0f);
    auto hit = Physics::raycast({2, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The ray must name the copy, which shows that the copy has a collider of its own in the
    // world.
    EXPECT_EQ(&hit->collider->gameObject(), &copy);
}

} // namespace physics_test
