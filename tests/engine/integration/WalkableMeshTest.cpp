// Render meshes marked walkable give the navmesh its floor where there is no collider.
#include "engine/core/Engine.h"
#include "engine/core/NavGeometry.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(WalkableMesh, OnlyMarkedRenderersGiveWorldSpaceFloor) {
    Engine engine(1);
    Scene& scene = engine.scenes().activeScene();
    GameObject& ground = scene.createObject("Ground");
    ground.transform().setPosition({10, 0, 0});
    auto& mesh = ground.addComponent<MeshRenderer>();
    mesh.mesh = MeshShape::Plane;
    scene.createObject("Crate").addComponent<MeshRenderer>(); // drawn, never walked on

    const NavLayerMasks all{}; // every layer walkable
    EXPECT_EQ(collectSceneGeometry(scene, all).triangleCount(), 0u);

    mesh.navWalkable = true;
    const NavInputGeometry geometry = collectSceneGeometry(scene, all);
    ASSERT_EQ(geometry.triangleCount(), mesh.meshData().triangleCount());
    for (NavArea a : geometry.areas)
        EXPECT_EQ(a, NavArea::Walkable);
    for (const glm::vec3& v : geometry.vertices) {
        EXPECT_NEAR(v.y, 0.0f, 1e-5f);
        EXPECT_GE(v.x, 4.99f); // the plane's 10 m moved to x = 10
        EXPECT_LE(v.x, 15.01f);
    }

    auto& graph = scene.createObject("Graph").addComponent<NavGraph>();
    ASSERT_TRUE(graph.build(geometry));
    EXPECT_TRUE(graph.isWay({7, 0, -3}, {13, 0, 3}));
}

} // namespace
