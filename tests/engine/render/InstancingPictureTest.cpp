// Copies of one mesh with one material drawn in one call at the levels without a depth
// pre-pass: each copy still lands where its own transform puts it, a mirrored copy and one of
// another material are drawn on their own, and the highest level draws each alone.
#include "GlHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

class Instancing : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        renderSettings() = RenderSettings{};
        renderSettings().ambientLight = {1, 1, 1, 1};
        Scene& scene = engine.scenes().activeScene();
        GameObject& cam = scene.createObject("Camera");
        cam.setTag("MainCamera");
        auto& camera = cam.addComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = {0, 0, 0, 1};
    }
    MeshRenderer& crate(glm::vec3 at, Color color, float scaleX = 1.0f) {
        GameObject& g = engine.scenes().activeScene().createObject("Crate");
        g.transform().setPosition(at);
        g.transform().setLocalScale({0.6f * scaleX, 0.6f, 0.6f});
        auto& r = g.addComponent<MeshRenderer>();
        r.material.color = color;
        return r;
    }
    // The colour where a point 5 m ahead at height 0 and this x lands (the picture is 16:9
    // with a 60 degree view).
    static Color at(const Bitmap& b, float x) {
        const float half = 5.0f * std::tan(glm::radians(30.0f)) * 16.0f / 9.0f;
        const int px = static_cast<int>((x / half * 0.5f + 0.5f) * static_cast<float>(b.width));
        return b.average(px - 2, b.height / 2 - 2, 4, 4);
    }
};

TEST_F(Instancing, CopiesAreDrawnTogetherEachWhereItStands) {
    const Color red{0.9f, 0.1f, 0.1f, 1}, green{0.1f, 0.9f, 0.1f, 1};
    const float xs[] = {-3.0f, -1.5f, 0.0f, 1.5f};
    for (float x : xs)
        crate({x, 0, 5}, red);
    crate({3.0f, 0, 5}, red, -1.0f); // mirrored: its triangles turn round
    crate({-4.2f, 0, 5}, green);
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        QualitySettings::setLevel(level);
        const Bitmap b = frame();
        for (float x : xs) {
            const Color c = at(b, x);
            EXPECT_TRUE(c.r > 0.5f && c.g < 0.3f) << "a copy at x " << x;
            const Color gap = at(b, x + 0.75f);
            EXPECT_LT(gap.r, 0.2f) << "between the copies at x " << x;
        }
        EXPECT_GT(at(b, 3.0f).r, 0.5f) << "the mirrored copy";
        EXPECT_GT(at(b, -4.2f).g, 0.5f) << "the other material";
        const RenderStats& s = renderer->stats();
        if (level < 2) {
            EXPECT_EQ(s.instancedDraws, 1);
            EXPECT_EQ(s.drawCalls, 3) << "the four copies, the mirrored one, the green one";
        } else {
            EXPECT_EQ(s.instancedDraws, 0) << "the depth pre-pass places each by itself";
        }
        EXPECT_EQ(s.triangles, 6u * 12u);
    }
}

} // namespace
