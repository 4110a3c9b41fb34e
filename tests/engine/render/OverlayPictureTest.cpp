// Pictures of what the renderer draws besides plain meshes: debug lines (for a frame, kept,
// hidden behind what stands in front), the navmesh's debug view, blend shapes moving a mesh
// (an eyelid over an eye) and the demo puppet's box meshes following its bones.
#include "GlHarness.h"

#include "DemoScene.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/anim/Puppet.h"
#include "engine/core/DebugLines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

bool near(Color a, Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixels of a rectangle (clipped to the picture) within a small distance of a colour.
int countNear(const Bitmap& b, Color c, int x0 = 0, int y0 = 0, int w = 1 << 20, int h = 1 << 20) {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, b.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, b.width); ++x)
            n += near(b.pixel(x, y), c, 0.03f) ? 1 : 0;
    return n;
}

class Overlay : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        renderSettings() = RenderSettings{};
        QualitySettings::setLevel(2); // full resolution: lines one pixel wide stay sharp
        DebugLines::clear();
        GameObject& cam = scene().createObject("Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
    }
    void TearDown() override {
        DebugLines::clear();
        test::RenderTest::TearDown();
    }
    Scene& scene() { return engine.scenes().activeScene(); }
    MeshRenderer& solid(const char* name, MeshShape shape, glm::vec3 at, glm::vec3 size, Color c,
                        Transform* parent = nullptr) {
        GameObject& g = scene().createObject(name, parent);
        g.transform().setLocalPosition(at);
        g.transform().setLocalScale(size);
        auto& r = g.addComponent<MeshRenderer>();
        r.mesh = shape;
        r.material.color = c;
        r.material.unlit = true;
        return r;
    }

    const Color background{0.05f, 0.05f, 0.1f, 1.0f};
    Camera* camera = nullptr;
};

TEST_F(Overlay, DebugLinesLastAFrameOrUntilRemovedAndHideBehindMeshes) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    // A box on the left half stands in front of the kept line.
    solid("Box", MeshShape::Box, {-1.5f, 0.5f, 3}, {2.5f, 2, 0.2f}, {0.5f, 0.5f, 0.5f, 1});
    DebugLines::setPersistent("kept", {{{-4, 0.5f, 5}, {4, 0.5f, 5}, green}});
    DebugLines::add({-4, -0.5f, 5}, {4, -0.5f, 5}, red);
    ASSERT_TRUE(DebugLines::active());

    const Bitmap first = frame();
    EXPECT_GT(countNear(first, red, kWidth / 2, 0, kWidth / 2), kWidth / 4);
    EXPECT_GT(countNear(first, green, kWidth / 2, 0, kWidth / 2), kWidth / 4);
    // The box covers the left ends of the lines (it is nearer the camera).
    EXPECT_EQ(countNear(first, green, 0, 0, kWidth / 4), 0);
    EXPECT_EQ(countNear(first, red, 0, 0, kWidth / 4), 0);
    EXPECT_EQ(renderer->stats().lines, 2u);

    const Bitmap second = frame();
    EXPECT_EQ(countNear(second, red), 0) << "a frame line is drawn once";
    EXPECT_GT(countNear(second, green, kWidth / 2, 0, kWidth / 2), kWidth / 4);

    DebugLines::setPersistent("kept", {});
    EXPECT_EQ(countNear(frame(), green), 0) << "an empty set removes the name";
}

TEST_F(Overlay, NavGraphDebugViewShowsBoundaryInnerAndBlockedEdgesWhileOn) {
    camera->transform().setPosition({0, 14, 0});
    camera->transform().setEulerAngles({90, 0, 0});
    GameObject& g = scene().createObject("Navigation");
    g.setActive(false);
    auto& graph = g.addComponent<NavGraph>();
    graph.scanOnAwake = false;
    g.setActive(true);
    // A floor with four pillars, so that the mesh has inner edges between polygons.
    NavInputGeometry geometry;
    NavBox floor;
    floor.center = {0, -0.1f, 0};
    floor.halfExtents = {6, 0.1f, 4};
    geometry.addBox(floor, NavArea::Walkable);
    for (glm::vec3 at : {glm::vec3{-2, 1, -1}, {2, 1, -1}, {-2, 1, 1.5f}, {2.5f, 1, 1.5f}}) {
        NavBox pillar;
        pillar.center = at;
        pillar.halfExtents = {0.4f, 1, 0.4f};
        geometry.addBox(pillar, NavArea::Obstacle);
    }
    ASSERT_TRUE(graph.build(geometry));

    auto colours = [&] {
        engine.runFrame(1.0 / 60.0);
        const Bitmap b = frame();
        return std::array{countNear(b, NavGraph::kBoundaryColor),
                          countNear(b, NavGraph::kInnerColor),
                          countNear(b, NavGraph::kBlockedColor)};
    };
    EXPECT_EQ(colours(), (std::array{0, 0, 0})) << "off by default";

    graph.showDebug = true;
    auto on = colours();
    EXPECT_GT(on[0], 100);
    EXPECT_GT(on[1], 20);
    EXPECT_EQ(on[2], 0);

    // Blocking the middle of the mesh (straight on the mesh, not through a cut) shows up on the
    // next frame.
    NavBox cut;
    cut.halfExtents = {1.5f, 2, 1.5f};
    graph.mesh().setBlockers(std::span(&cut, 1));
    ASSERT_GT(graph.mesh().blockedPolygonCount(), 0);
    on = colours();
    EXPECT_GT(on[2], 20);

    graph.showDebug = false;
    EXPECT_EQ(colours(), (std::array{0, 0, 0}));
}

TEST_F(Overlay, BlendShapeWeightsCloseTheEyelidOverTheEye) {
    const Color eyeColour{0, 0.8f, 0, 1}, lidColour{0.9f, 0.2f, 0.1f, 1};
    const float radius = 0.5f;
    GameObject& eye = scene().createObject("Eye");
    eye.transform().setPosition({0, 0, 2.5f});
    solid("Eyeball", MeshShape::Sphere, {0, 0, 0}, glm::vec3(2 * radius), eyeColour,
          &eye.transform());
    MeshRenderer& lid =
        solid("Lid", MeshShape::Box, {0, 0, 0}, glm::vec3(1), lidColour, &eye.transform());
    lid.setCustomMesh(std::make_shared<const MeshData>(meshes::eyelid(radius)));

    // The eye's middle and a spot low on it, in pixels.
    const int cx = kWidth / 2, cy = kHeight / 2;
    const int low = cy + static_cast<int>(0.6f * radius / (2.5f * std::tan(glm::radians(30.0f))) *
                                          (kHeight / 2.0f));
    auto look = [&] {
        const Bitmap b = frame();
        return std::pair{b.average(cx - 3, cy - 3, 6, 6), b.average(cx - 3, low - 2, 6, 4)};
    };
    // Without weights the lid stays open.
    auto [middle, bottom] = look();
    EXPECT_TRUE(near(middle, eyeColour));
    EXPECT_TRUE(near(bottom, eyeColour));

    auto& shapes = lid.gameObject().addComponent<BlendShapes>();
    shapes.addShape("Close");
    std::tie(middle, bottom) = look();
    EXPECT_TRUE(near(middle, eyeColour)) << "weight 0 shows the eye";

    shapes.setWeight(0, 50);
    std::tie(middle, bottom) = look();
    EXPECT_TRUE(near(middle, lidColour)) << "half closed covers the middle";
    EXPECT_TRUE(near(bottom, eyeColour)) << "but not the bottom";

    shapes.setWeight(0, 100);
    std::tie(middle, bottom) = look();
    EXPECT_TRUE(near(middle, lidColour));
    EXPECT_TRUE(near(bottom, lidColour)) << "weight 100 covers the eye";

    shapes.setWeight(0, 0);
    std::tie(middle, bottom) = look();
    EXPECT_TRUE(near(middle, eyeColour)) << "opening again is drawn too";
    EXPECT_TRUE(near(bottom, eyeColour));
}

TEST_F(Overlay, PuppetBoxesAreDrawnWhereItsBonesAre) {
    const Color skin{0.9f, 0.1f, 0.9f, 1};
    camera->transform().setPosition({0, 1, -0.5f});
    GameObject& puppet = createPuppet(scene());
    puppet.transform().setPosition({0, 0, 3});
    puppet.transform().setEulerAngles({0, 90, 0}); // seen from its side
    Material m;
    m.color = skin;
    m.unlit = true;
    addPuppetMeshes(puppet, m);

    // Rows of the head (1.8 m) and of the feet (0.05 m) at 3.5 m from the camera.
    auto row = [&](float height) {
        const float tanHalf = std::tan(glm::radians(30.0f));
        return static_cast<int>((1.0f - (height - 1.0f) / (3.5f * tanHalf)) * kHeight / 2.0f);
    };
    const Bitmap still = frame();
    EXPECT_GT(countNear(still, skin, 0, row(1.8f) - 1, kWidth, 3), 4) << "the head";
    EXPECT_GT(countNear(still, skin, 0, row(0.05f) - 1, kWidth, 3), 4) << "the feet";
    EXPECT_EQ(countNear(still, skin, 0, row(2.2f), kWidth, 2), 0) << "nothing above the head";

    // Walking moves the legs, and their boxes with them.
    puppet.getComponent<Animator>()->play("walk", 0.25f);
    engine.runFrame(1.0 / 60.0);
    engine.runFrame(1.0 / 60.0);
    const Bitmap walking = frame();
    int changed = 0;
    for (int y = row(0.9f); y < row(0.0f); ++y)
        for (int x = 0; x < kWidth; ++x)
            changed +=
                near(still.pixel(x, y), skin, 0.03f) != near(walking.pixel(x, y), skin, 0.03f);
    EXPECT_GT(changed, 20);
}

} // namespace

// Headless behaviour of the line lists: no renderer, no frame lines kept.
TEST(DebugLinesWithoutRenderer, DropsFrameLinesAndKeepsNamedSetsByName) {
    ASSERT_EQ(Renderer::current(), nullptr);
    DebugLines::clear();
    EXPECT_FALSE(DebugLines::active());
    DebugLines::add({0, 0, 0}, {1, 0, 0}, Color::white());
    EXPECT_TRUE(DebugLines::frameLines().empty());

    DebugLines::setPersistent("a", {{}, {}});
    DebugLines::setPersistent("b", {{}});
    DebugLines::setPersistent("a", {{}}); // replaces, does not add
    EXPECT_EQ(DebugLines::count(), 2u);
    DebugLines::removePersistent("b");
    EXPECT_EQ(DebugLines::count(), 1u);
    DebugLines::clear();
    EXPECT_EQ(DebugLines::count(), 0u);
}
