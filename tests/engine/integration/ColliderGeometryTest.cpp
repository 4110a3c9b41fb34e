// Colliders as navmesh geometry: each shape's triangles lie where the physics world puts the
// shape, and only static, solid, switched-on colliders give any.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/NavGeometry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace engine;

// Builds one collider at a time from a table of cases, asks it for its navmesh geometry and checks
// what comes back: triangles, an exclusion volume or nothing. Triangles are compared with the
// bounds the physics world reports, so the expected place is not worked out a second time here.
// Layers is reached without an engine instance, so the fixture resets it both before and after
// each test.
class ColliderGeometry : public ::testing::Test {
protected:
    ColliderGeometry() { Layers::resetToDefaults(); }
    ~ColliderGeometry() override { Layers::resetToDefaults(); }

    Scene& scene() { return engine_.scenes().activeScene(); }

    Engine engine_{5};
    PhysicsWorld world_;
    LogCapture log_{true};
};

// The smallest box around the triangles' corners.
std::pair<glm::vec3, glm::vec3> extent(const NavInputGeometry& g) {
    // Starts inside out so that the first corner sets both ends. Only indexed vertices count, and
    // geometry without triangles would return this inverted box, so the caller checks the triangle
    // count first.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::uint32_t i : g.indices) {
        lo = glm::min(lo, g.vertices[i]);
        hi = glm::max(hi, g.vertices[i]);
    }
    return {lo, hi};
}

TEST_F(ColliderGeometry, EveryShapeGivesTrianglesWherePhysicsHasIt) {
    struct Case {
        const char* name;
        std::function<Collider&(GameObject&)> make;
    };
    const Case cases[] = {
        {"box turned and scaled",
         [](GameObject& g) -> Collider& {
             // Turn, uneven scale and an offset centre together show up a transform applied in the
             // wrong order. Height is the easy axis to follow: centre 0.2, size 0.4 and scale 1 on
             // an object at y = 1 give 1.0 to 1.4.
             g.transform().setRotation(eulerToQuat({0, 30, 0}));
             g.transform().setLocalScale({2, 1, 0.5f});
             auto& b = g.addComponent<BoxCollider>();
             b.setSize({1, 0.4f, 3});
             b.setCenter({0.5f, 0.2f, 0});
             return b;
         }},
        {"sphere off centre and scaled",
         [](GameObject& g) -> Collider& {
             // A sphere cannot follow an uneven scale and stay round. The test does not fix which
             // radius results, only that the triangles and the physics shape agree on it.
             g.transform().setLocalScale({1, 3, 1});
             auto& s = g.addComponent<SphereCollider>();
             s.setRadius(0.4f);
             s.setCenter({0, 0.5f, 1});
             return s;
         }},
        {"capsule lying along x, turned",
         [](GameObject& g) -> Collider& {
             // The quarter turn lays the capsule's long axis along world z, so a lost rotation
             // would swap its x and z extents.
             g.transform().setRotation(eulerToQuat({0, 90, 0}));
             auto& c = g.addComponent<CapsuleCollider>();
             c.setDirection(0);
             c.setRadius(0.3f);
             c.setHeight(2.0f);
             return c;
         }},
        {"mesh scaled about its centre",
         [](GameObject& g) -> Collider& {
             g.transform().setLocalScale({2, 2, 2});
             auto& m = g.addComponent<MeshCollider>();
             // Two triangles share the edge from corner 0 to corner 2; the raised last corner
             // gives the mesh some height to compare.
             m.setTriangles({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0.5f, 1}}, {0, 1, 2, 0, 2, 3});
             m.setCenter({1, 0, 0});
             return m;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& g = scene().createObject(c.name);
        g.transform().setPosition({3, 1, -2});
        Collider& collider = c.make(g);
        // No frame runs between placing the object and reading bounds(), so the new transform is
        // handed to the physics world here.
        Physics::syncTransforms();
        NavInputGeometry out;
        collider.collectNavGeometry(out, NavArea::Walkable);
        ASSERT_GT(out.triangleCount(), 0u);
        for (NavArea a : out.areas)
            EXPECT_EQ(a, NavArea::Walkable);
        // The physics world's bounds carry a small collision margin.
        const auto [lo, hi] = collider.bounds();
        const auto [tlo, thi] = extent(out);
        for (int k = 0; k < 3; ++k) {
            // The tolerance also leaves room for flat triangles standing in for a curved surface.
            EXPECT_NEAR(tlo[k], lo[k], 0.05f) << "axis " << k;
            EXPECT_NEAR(thi[k], hi[k], 0.05f) << "axis " << k;
        }
        // The frame after destroy() lets the removal take effect before the next case; the
        // collider reference must not be used past this point.
        destroy(&g);
        engine_.runFrame(0.02);
    }
}

TEST_F(ColliderGeometry, OnlyStaticSolidSwitchedOnCollidersGiveTriangles) {
    struct Case {
        const char* name;
        std::function<Collider&(GameObject&)> make;
        bool triangles;
        bool exclusion;
    };
    // Each row ends with two expectations, triangles then exclusion. No row has both: a collider
    // is baked as ground or wall, keeps a volume out of the mesh, or is ignored.
    const Case cases[] = {
        {"static", [](GameObject& g) -> Collider& { return g.addComponent<BoxCollider>(); }, true,
         false},
        {"trigger",
         [](GameObject& g) -> Collider& {
             auto& b = g.addComponent<BoxCollider>();
             b.setIsTrigger(true);
             return b;
         },
         false, false},
        {"switched off",
         [](GameObject& g) -> Collider& {
             auto& b = g.addComponent<BoxCollider>();
             b.setEnabled(false);
             return b;
         },
         false, false},
        {"dynamic body on a parent",
         [](GameObject& g) -> Collider& {
             // The body sits on the parent and the collider on the child, so looking for a body on
             // the collider's own object alone would wrongly take this one as static.
             GameObject& child = g.scene().createObject("Child");
             child.transform().setParent(&g.transform());
             g.addComponent<Rigidbody>();
             return child.addComponent<SphereCollider>();
         },
         false, false},
        {"dynamic body with a mesh",
         [](GameObject& g) -> Collider& {
             g.addComponent<Rigidbody>();
             auto& m = g.addComponent<MeshCollider>();
             m.setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
             return m;
         },
         false, false},
        {"kinematic body (a door leaf)",
         [](GameObject& g) -> Collider& {
             // A kinematic body moves under the control of code, so its collider gives no
             // triangles but reports the space it takes as one exclusion.
             g.addComponent<Rigidbody>().setIsKinematic(true);
             return g.addComponent<BoxCollider>();
         },
         false, true},
        {"character controller",
         [](GameObject& g) -> Collider& { return g.addComponent<CharacterController>(); }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& g = scene().createObject(c.name);
        Collider& collider = c.make(g);
        NavInputGeometry out;
        // Objects of earlier cases stay in the scene, which does no harm because only this one
        // collider is asked.
        collider.collectNavGeometry(out, NavArea::Obstacle);
        EXPECT_EQ(out.triangleCount() > 0, c.triangles);
        EXPECT_EQ(out.exclusions.size(), c.exclusion ? 1u : 0u);
    }
}

TEST_F(ColliderGeometry, AKinematicLeafExcludesTheSpaceItTakesAsItTurns) {
    GameObject& leaf = scene().createObject("Leaf");
    leaf.addComponent<Rigidbody>().setIsKinematic(true);
    auto& box = leaf.addComponent<BoxCollider>();
    box.setSize({1.2f, 2.2f, 0.08f});
    box.setCenter({0.6f, 1.1f, 0}); // hinged at the object's origin
    // The box reaches from 0 to 1.2 along the leaf's own x, so closed it spans x from -0.6 to 0.6
    // in a thin slab around z = -3.
    leaf.transform().setPosition({-0.6f, 0, -3});
    // Collects anew on each call, so the answer follows the leaf's current pose. at(0) throws if
    // the collider gave no exclusion, which fails the test instead of reading past the end.
    auto excluded = [&]() {
        NavInputGeometry out;
        box.collectNavGeometry(out, NavArea::Obstacle);
        return out.exclusions.at(0);
    };
    // Closed: across the doorway. Swung open a quarter turn: along the wall's side.
    EXPECT_TRUE(excluded().contains({0.5f, 1.0f, -3.0f}));
    EXPECT_FALSE(excluded().contains({-0.5f, 1.0f, -3.9f}));
    // Turning 90 degrees about y sends the leaf's x to world -z, so it now spans z from -3 to -4.2
    // at x = -0.6. The point at z = -3.9 is 0.9 from the hinge and falls inside. Neither a frame
    // nor syncTransforms() comes between, so the exclusion has to show the turn at once.
    leaf.transform().setRotation(eulerToQuat({0, 90, 0}));
    EXPECT_TRUE(excluded().contains({-0.6f, 1.0f, -3.9f}));
    EXPECT_FALSE(excluded().contains({0.5f, 1.0f, -3.0f}));
}

} // namespace
