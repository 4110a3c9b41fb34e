// The demo scene run without a window: its puppets walk with their footsteps logged, the eye
// blinks through its lid's blend shape, and the yard has a navmesh whose debug view asks for
// nothing while no renderer runs.
#include "DemoScene.h"

#include "engine/anim/BlendShapes.h"
#include "engine/anim/Puppet.h"
#include "engine/core/DebugLines.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

TEST(DemoScene, PuppetsWalkWithFootstepsTheEyeBlinksAndTheYardHasANavmesh) {
    LogCapture log(true);
    Engine engine(1);
    Scene& scene = engine.scenes().activeScene();
    buildDemoScene(scene);

    std::vector<GameObject*> puppets;
    for (const char* name : {"Puppet A", "Puppet B"}) {
        GameObject* p = scene.find(name);
        ASSERT_NE(p, nullptr) << name;
        puppets.push_back(p);
    }
    const glm::vec3 startA = puppets[0]->transform().position();
    GameObject* eye = scene.find("Eye");
    ASSERT_NE(eye, nullptr);
    Transform* lid = eye->transform().find("Lid");
    ASSERT_NE(lid, nullptr);
    auto* shapes = lid->gameObject().getComponent<BlendShapes>();
    ASSERT_NE(shapes, nullptr);

    float mostClosed = 0.0f, leastClosed = 100.0f;
    for (int frame = 0; frame < 200; ++frame) { // 3.3 s: one blink
        engine.runFrame(1.0 / 60.0);
        mostClosed = std::max(mostClosed, shapes->weight(0));
        leastClosed = std::min(leastClosed, shapes->weight(0));
    }
    EXPECT_EQ(mostClosed, 100.0f);
    EXPECT_EQ(leastClosed, 0.0f);
    for (const char* who : {"of 'Puppet A'", "of 'Puppet B'"}) {
        EXPECT_GE(log.count(std::string("footstep left ") + who), 3) << who;
        EXPECT_GE(log.count(std::string("footstep right ") + who), 3) << who;
    }
    // 1.2 m/s for 3.3 s along x.
    EXPECT_NEAR(puppets[0]->transform().position().x - startA.x, 4.0f, 0.2f);

    const NavGraph* graph = NavGraph::active();
    ASSERT_NE(graph, nullptr);
    EXPECT_GT(graph->mesh().polygonCount(), 10);
    EXPECT_TRUE(graph->showDebug);
    EXPECT_TRUE(DebugLines::frameLines().empty()) << "no renderer: no lines kept";
    EXPECT_TRUE(graph->isWay({-6, 0, -5}, {0, 0, 8})) << "the barn is open at the front";
    for (const LogLine& l : log.lines())
        EXPECT_LT(l.level, LogLevel::Warning) << l.text;
}

TEST(DemoScene, PuppetSkinIsTheBonesBoxesWhereverTheBonesAre) {
    Engine engine(1);
    GameObject& puppet = createPuppet(engine.scenes().activeScene());
    puppet.transform().setPosition({3, 0, 2}); // the mesh is in the puppet's own space
    Material m;
    m.color = {0.2f, 0.3f, 0.4f, 1};
    addPuppetMeshes(puppet, m);
    addPuppetMeshes(puppet, m); // again: still one renderer and one skin
    ASSERT_EQ(puppet.getComponents<MeshRenderer>().size(), 1u);
    ASSERT_EQ(puppet.getComponents<PuppetSkin>().size(), 1u);
    const MeshRenderer& r = *puppet.getComponent<MeshRenderer>();
    EXPECT_EQ(r.material, m);
    EXPECT_EQ(r.meshData().triangleCount(), static_cast<std::size_t>(kPuppetBones) * 12);
    // Standing straight (nothing has posed it yet): from the soles, just above the ground, to
    // the top of the head.
    const Bounds standing = r.meshData().bounds();
    EXPECT_NEAR(standing.min.y, 0.02f, 1e-3f);
    EXPECT_NEAR(standing.max.y, 1.88f, 1e-3f);

    // Raising the left leg straight forward moves its boxes in the remade mesh.
    Transform* leg = puppet.transform().find("Hips/LeftUpperLeg");
    ASSERT_NE(leg, nullptr);
    leg->setLocalEulerAngles({-90, 0, 0});
    puppet.getComponent<PuppetSkin>()->rebuild();
    const Bounds raised = r.meshData().bounds();
    EXPECT_GT(raised.max.z, standing.max.z + 0.5f) << "the leg points forward";
    EXPECT_NEAR(raised.min.y, standing.min.y, 1e-3f) << "the right foot stays on the ground";
}

} // namespace
