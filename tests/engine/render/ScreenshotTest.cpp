// Pictures of small scenes under a real GL context (Xvfb when there is no display), checked by
// the colours of regions: lighting, fog, the far clip, post effects, UI opacity, text position
// and captures with and without the user interface.
#include "GlHarness.h"

#include "DemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiComponents.h"

#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

bool near(Color a, Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Color c) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", c.r, c.g, c.b);
}

class Screenshot : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        renderSettings() = RenderSettings{};
        QualitySettings::setLevel(1);
        Scene& scene = engine.scenes().activeScene();
        GameObject& cam = scene.createObject("Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = background;
        GameObject& sun = scene.createObject("Sun");
        sun.transform().setEulerAngles({50, 30, 0});
        sun.addComponent<Light>().lightType = LightType::Directional;
    }
    MeshRenderer& box(glm::vec3 at, Color color) {
        GameObject& g = engine.scenes().activeScene().createObject("Box");
        g.transform().setPosition(at);
        g.transform().setEulerAngles({20, 35, 0});
        auto& r = g.addComponent<MeshRenderer>();
        r.material.color = color;
        return r;
    }
    Color centre(const Bitmap& b) const {
        return b.average(b.width / 2 - 4, b.height / 2 - 4, 8, 8);
    }
    GameObject& canvas() {
        GameObject& g = engine.scenes().activeScene().createObject("Canvas");
        g.addComponent<Canvas>();
        return g;
    }

    const Color background{0.05f, 0.05f, 0.1f, 1.0f};
    Camera* camera = nullptr;
};

TEST_F(Screenshot, LitBoxShowsItsColourAndFogTakesFarPixels) {
    box({0, 0, 4}, {0.8f, 0.1f, 0.1f, 1});
    const Color lit = centre(frame());
    EXPECT_GT(lit.r, 0.2f) << describe(lit);
    EXPECT_GT(lit.r, 2.0f * lit.g) << describe(lit);

    // Fog that is complete at 3 m paints the box (4 m away) in the fog colour, and leaves the
    // cleared background alone.
    renderSettings().fog = true;
    renderSettings().fogColor = {0.2f, 0.7f, 0.3f, 1};
    renderSettings().fogStartDistance = 1.0f;
    renderSettings().fogEndDistance = 3.0f;
    const Bitmap fogged = frame();
    EXPECT_TRUE(near(centre(fogged), renderSettings().fogColor)) << describe(centre(fogged));
    EXPECT_TRUE(near(fogged.average(0, 0, 8, 8), background));

    // Half-way fog mixes the two.
    renderSettings().fogStartDistance = 0.0f;
    renderSettings().fogEndDistance = 7.0f;
    const Color half = centre(frame());
    EXPECT_GT(half.g, lit.g + 0.1f) << describe(half);
    EXPECT_LT(half.g, 0.7f - 0.05f) << describe(half);
}

TEST_F(Screenshot, FarClipLeavesDistantBoxesUndrawn) {
    box({0, 0, 8}, {0.9f, 0.9f, 0.9f, 1});
    camera->farClipPlane = 5.5f;
    EXPECT_TRUE(near(centre(frame()), background));
    camera->farClipPlane = 20.0f;
    EXPECT_FALSE(near(centre(frame()), background));
}

TEST_F(Screenshot, CamerasShareTheScreenByViewportAtEveryQuality) {
    GameObject& second = engine.scenes().activeScene().createObject("Map Camera");
    auto& map = second.addComponent<Camera>();
    map.clearFlags = CameraClearFlags::SolidColor;
    map.backgroundColor = {0, 0, 1, 1};
    map.rect = {0.5f, 0, 0.5f, 1};
    map.depth = 1; // after the main camera, over its right half
    camera->backgroundColor = {1, 0, 0, 1};
    for (int level = 0; level < 3; ++level) {
        QualitySettings::setLevel(level); // the lowest draws at a reduced resolution
        const Bitmap b = frame();
        EXPECT_TRUE(near(b.average(10, 10, 20, 20), {1, 0, 0, 1})) << "level " << level;
        EXPECT_TRUE(near(b.average(kWidth - 30, 10, 20, 20), {0, 0, 1, 1})) << "level " << level;
    }
    // A camera that clears only depth draws over what the ones before it left.
    map.clearFlags = CameraClearFlags::Depth;
    EXPECT_TRUE(near(frame().average(kWidth - 30, 10, 20, 20), {1, 0, 0, 1}));
}

TEST_F(Screenshot, SkipsWhatTheCameraCannotSeeAndBlendsSeeThroughSurfaces) {
    MeshRenderer& behind = box({0, 0, -4}, Color::white());
    renderer->render();
    EXPECT_EQ(renderer->stats().triangles, 0u);
    behind.transform().setPosition({0, 0, 4});
    renderer->render();
    EXPECT_EQ(renderer->stats().triangles, 12u);

    // Half see-through green glass in front of the white box shows both.
    behind.material.unlit = true;
    MeshRenderer& glass = box({0, 0, 2}, {0, 1, 0, 0.5f});
    glass.material.unlit = true;
    glass.transform().setLocalScale({0.5f, 0.5f, 0.05f});
    const Color c = centre(frame());
    EXPECT_TRUE(near(c, {0.5f, 1.0f, 0.5f, 1})) << describe(c);
}

TEST_F(Screenshot, PointLightLightsOnlyWhatIsInRange) {
    QualitySettings::setLevel(2); // with shadows: the shadow pass must not break lighting
    engine.scenes().activeScene().find("Sun")->setActive(false);
    renderSettings().ambientLight = Color::black();
    MeshRenderer& near = box({-1.2f, 0, 4}, Color::white());
    box({1.2f, 0, 4}, Color::white());
    GameObject& lamp = engine.scenes().activeScene().createObject("Lamp");
    lamp.transform().setPosition({-1.2f, 0, 2.5f});
    auto& light = lamp.addComponent<Light>();
    light.range = 2.5f;
    light.intensity = 2.0f;
    (void)near;
    const Bitmap b = frame();
    auto at = [&](glm::vec3 world) {
        const glm::vec3 p = camera->worldToScreenPoint(world, {kWidth, kHeight});
        return b.average(static_cast<int>(p.x) - 3, kHeight - static_cast<int>(p.y) - 3, 6, 6);
    };
    const Color left = at({-1.2f, 0, 3.5f});
    const Color right = at({1.2f, 0, 3.5f});
    EXPECT_GT(left.r, 0.3f) << describe(left);
    EXPECT_LT(right.r, 0.01f) << describe(right); // black: no ambient, out of range
}

TEST_F(Screenshot, LowQualityDrawsTheWorldInBlocksAndTheInterfaceAtFullResolution) {
    // A turned box fills the middle; a yellow panel ends at an odd column (161 of 320), which a
    // half-resolution picture could not draw.
    box({0, 0, 2.5f}, {0.8f, 0.8f, 0.8f, 1});
    GameObject& panel = engine.scenes().activeScene().createObject("Panel", &canvas().transform());
    auto& rt = panel.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {161.0f / kWidth, 0.1f};
    rt.sizeDelta = {0, 0};
    panel.addComponent<engine::Image>().color = {1, 1, 0, 1};
    // Blocks of 2 by 2 pixels that are not one colour, over the box's middle.
    auto unevenBlocks = [](const Bitmap& b) {
        int uneven = 0;
        for (int y = 40; y < 140; y += 2)
            for (int x = 100; x < 220; x += 2) {
                const Color c = b.pixel(x, y);
                for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}})
                    if (!near(b.pixel(x + dx, y + dy), c, 0.002f)) {
                        ++uneven;
                        break;
                    }
            }
        return uneven;
    };
    for (int level = 0; level < 3; ++level) {
        QualitySettings::setLevel(level);
        const Bitmap b = frame();
        const int bottom = kHeight - 3; // rows are top first
        EXPECT_TRUE(near(b.pixel(160, bottom), {1, 1, 0, 1})) << "level " << level;
        EXPECT_FALSE(near(b.pixel(161, bottom), {1, 1, 0, 1})) << "level " << level;
        const int uneven = unevenBlocks(b);
        if (level == 0)
            EXPECT_EQ(uneven, 0) << "the low level's pixels are doubled, not smoothed";
        else
            EXPECT_GT(uneven, 0) << "level " << level;
        // The box is drawn and lit at every level.
        const Color c = centre(b);
        EXPECT_GT(c.r, 0.25f) << "level " << level << " " << describe(c);
    }
    EXPECT_FALSE(renderer->stats().shadows) << "the sun casts none: no shadow pass either";
}

TEST_F(Screenshot, StaticBatchesOutsideTheViewAreSkipped) {
    // Two static boxes of one material, far apart: one batch each, and only the one ahead is
    // drawn.
    MeshRenderer& ahead = box({0, 0, 4}, Color::white());
    MeshRenderer& behind = box({0, 0, -40}, Color::white());
    ahead.isStatic = behind.isStatic = true;
    ahead.onFieldsChanged();
    behind.onFieldsChanged();
    const Color seen = centre(frame());
    EXPECT_GT(seen.r, 0.3f) << describe(seen);
    EXPECT_EQ(renderer->stats().batchesDrawn, 1);
    EXPECT_EQ(renderer->stats().batchesCulled, 1);
    EXPECT_EQ(renderer->stats().triangles, 12u);
    camera->transform().setEulerAngles({0, 180, 0});
    renderer->render();
    EXPECT_EQ(renderer->stats().batchesDrawn, 1);
    EXPECT_EQ(renderer->stats().triangles, 12u);

    // With shadows and the depth pre-pass, the depth-only passes draw a block in one call
    // whatever its materials: a shiny red box beside the white one adds only its own lit draw
    // (a colour alone would share the white box's batch).
    camera->transform().setEulerAngles({0, 0, 0});
    MeshRenderer& red = box({1.5f, 0, 4}, {0.8f, 0.1f, 0.1f, 1});
    red.material.smoothness = 0.9f;
    red.isStatic = true;
    red.onFieldsChanged();
    engine.scenes().activeScene().find("Sun")->getComponent<Light>()->shadows = LightShadows::Hard;
    QualitySettings::setLevel(2);
    renderer->render();
    EXPECT_TRUE(renderer->stats().shadows);
    EXPECT_EQ(renderer->stats().batchesDrawn, 2);
    // Shadow map: the block ahead (the far one is outside its box); pre-pass: the block
    // ahead; lit: the two materials.
    EXPECT_EQ(renderer->stats().drawCalls, 1 + 1 + 2);
}

TEST_F(Screenshot, TheFrameTimeOverlayShowsItsFiguresInTheTopLeftCorner) {
    // Rows are top first: the panel is in the top left corner, light text on a dark panel.
    const Bitmap off = frame();
    EXPECT_TRUE(near(off.average(8, 8, 120, 40), background, 0.01f));
    renderer->setOverlay(true);
    const Bitmap on = frame();
    int ink = 0;
    for (int y = 8; y < 50; ++y)
        for (int x = 8; x < 200; ++x)
            ink += on.pixel(x, y).g > 0.5f;
    EXPECT_GT(ink, 50) << "the figures are written";
    EXPECT_TRUE(near(on.average(kWidth - 40, kHeight - 40, 30, 30), background, 0.01f));
    const FrameFigures f = renderer->figures();
    EXPECT_GE(f.drawCalls, 1);
    renderer->setOverlay(false);
}

TEST_F(Screenshot, PostEffectsChangeTheCameraImage) {
    box({0, 0, 4}, {0.9f, 0.9f, 0.9f, 1});
    camera->backgroundColor = {0.6f, 0.6f, 0.6f, 1};
    const Bitmap plain = frame();
    auto& tv = camera->gameObject().addComponent<PostEffect>();
    tv.shader = "Hidden/TV";
    tv.properties = {{"hardScan", -8.0f}, {"resScale", 4.0f}};
    const Bitmap television = frame();
    // The curved border is black and the corners of the picture are dimmed.
    EXPECT_LT(television.average(0, 0, 3, 3).r, 0.05f);
    EXPECT_LT(television.average(20, 20, 8, 8).r, plain.average(20, 20, 8, 8).r - 0.05f);

    for (const char* shader : {"Hidden/VHS", "Hidden/VHSwithLines"}) {
        tv.shader = shader;
        tv.material().setTexture("_SecondaryTex", makeNoiseTexture(64));
        tv.properties = {{"_Intensity", 0.0f},
                         {"_OffsetPosY", 0.5f},
                         {"_OffsetColor", 0.0f},
                         {"_ScanLines", 2.0f}};
        tv.properties.push_back({"_ScanLinesColor", 0, {0, 0, 0, 0}, true});
        // Shifting the picture by half its height moves the box off the centre.
        const Bitmap tape = frame();
        EXPECT_TRUE(near(centre(tape), {0.6f, 0.6f, 0.6f, 1}, 0.08f))
            << shader << " " << describe(centre(tape));
    }
    // A missing shader leaves the image alone (and says so once).
    tv.shader = "Hidden/Nothing";
    LogCapture log(true);
    EXPECT_TRUE(near(centre(frame()), centre(plain)));
    EXPECT_TRUE(log.contains("Hidden/Nothing"));
}

TEST_F(Screenshot, CanvasGroupAtZeroOpacityDrawsNothing) {
    GameObject& root = canvas();
    GameObject& panel = engine.scenes().activeScene().createObject("Panel", &root.transform());
    auto& rt = panel.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0.5f, 1};
    rt.sizeDelta = {0, 0};
    panel.addComponent<engine::Image>().color = {1, 1, 0, 1};
    auto& group = panel.addComponent<CanvasGroup>();
    Bitmap b = frame();
    EXPECT_TRUE(near(b.average(10, 10, 40, 40), {1, 1, 0, 1}));
    EXPECT_TRUE(near(b.average(kWidth - 50, 10, 40, 40), background));
    group.alpha = 0.5f;
    EXPECT_TRUE(near(frame().average(10, 10, 40, 40), {0.525f, 0.525f, 0.05f, 1}, 0.08f));
    group.alpha = 0.0f;
    EXPECT_TRUE(near(frame().average(0, 0, kWidth, kHeight), background, 0.01f));
}

TEST_F(Screenshot, TextIsWhereItsAnchorSays) {
    GameObject& root = canvas();
    GameObject& label = engine.scenes().activeScene().createObject("Label", &root.transform());
    auto& rt = label.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1}; // top left corner
    rt.anchoredPosition = {40, -40};
    rt.sizeDelta = {900, 300};
    auto& text = label.addComponent<Text>();
    text.text = "¿Dónde está el niño? Ñandú, pingüino";
    text.fontSize = 60;
    text.color = Color::white();
    auto inkIn = [](const Bitmap& b, int x, int y, int w, int h) {
        return b.average(x, y, w, h).r; // white ink on a dark background
    };
    Bitmap b = frame();
    // Rows are top first: the text sits in the upper left part of the picture.
    const float none = background.r + 0.01f;
    EXPECT_GT(inkIn(b, 0, 0, kWidth / 2, kHeight / 4), background.r + 0.03f);
    EXPECT_LT(inkIn(b, 0, kHeight / 2, kWidth, kHeight / 2), none);

    rt.anchorMin = rt.anchorMax = rt.pivot = {1, 0}; // bottom right corner
    rt.anchoredPosition = {-20, 20};
    text.alignment = TextAnchor::LowerRight;
    b = frame();
    EXPECT_LT(inkIn(b, 0, 0, kWidth, kHeight / 2), none);
    EXPECT_GT(inkIn(b, kWidth / 2, 3 * kHeight / 4, kWidth / 2, kHeight / 4), background.r + 0.03f);
}

TEST_F(Screenshot, CapturesWithAndWithoutTheInterface) {
    box({0, 0, 4}, {0.2f, 0.2f, 0.9f, 1});
    GameObject& root = canvas();
    GameObject& badge = engine.scenes().activeScene().createObject("Badge", &root.transform());
    auto& rt = badge.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.sizeDelta = {300, 300};
    badge.addComponent<engine::Image>().color = {1, 0.5f, 0, 1};
    const auto dir =
        std::filesystem::temp_directory_path() / fmt::format("vorhask_capture_{}", getpid());
    std::filesystem::create_directories(dir);
    const std::string withUi = (dir / "ui.png").string(), bare = (dir / "bare.png").string();
    renderer->captureScreenshot(withUi, true);
    renderer->captureScreenshot(bare, false);
    renderer->render();
    auto corner = [](const std::string& path) {
        int w = 0, h = 0, n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
        EXPECT_NE(data, nullptr) << path;
        if (!data) return Color::clear();
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        const unsigned char* p = data + ((h - 5) * w + 5) * 3; // bottom left
        const Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
        stbi_image_free(data);
        return c;
    };
    EXPECT_TRUE(near(corner(withUi), {1, 0.5f, 0, 1}));
    EXPECT_TRUE(near(corner(bare), background));
    // Without a pending request nothing more is written.
    std::filesystem::remove(withUi);
    renderer->render();
    EXPECT_FALSE(std::filesystem::exists(withUi));
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

using DemoScreenshot = test::RenderTest;

// The demo scene as the window shows it: lit, fogged, with its UI over the world.
TEST_F(DemoScreenshot, ShowsTheFarmyardWithItsInterface) {
    QualitySettings::setLevel(2);
    buildDemoScene(engine.scenes().activeScene());
    const Bitmap b = frame();
    // Not one flat colour: the world is drawn and lit.
    const Color fog = renderSettings().fogColor;
    int differentFromFog = 0;
    for (int y = 0; y < b.height; y += 8)
        for (int x = 0; x < b.width; x += 8)
            differentFromFog += !near(b.pixel(x, y), fog, 0.03f);
    EXPECT_GT(differentFromFog, (b.width / 8) * (b.height / 8) / 3);
    EXPECT_GT(renderer->stats().triangles, 15000u);
    EXPECT_EQ(renderer->stats().lights, 3); // the three lamps beside the moon
    EXPECT_TRUE(renderer->stats().shadows);
}

} // namespace

namespace {

using ShaderFiles = test::RenderTest;

// A broken or missing shader file stops the renderer from starting, saying which file and why.
TEST_F(ShaderFiles, BrokenShaderIsReportedWithItsFile) {
    const auto dir =
        std::filesystem::temp_directory_path() / fmt::format("vorhask_shaders_{}", getpid());
    std::filesystem::create_directories(dir / "shaders");
    for (const auto& entry : std::filesystem::directory_iterator(Assets::path("shaders")))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), dir / "shaders" / entry.path().filename());
    {
        std::ofstream broken(dir / "shaders" / "lit.frag", std::ios::trunc);
        broken << "#version 330 core\nvoid main() { this is not GLSL; }\n";
    }
    Assets::setDirectory(dir);
    LogCapture log(true);
    EXPECT_EQ(Renderer::create(), nullptr);
    EXPECT_TRUE(log.contains("lit.frag does not compile"));
    std::filesystem::remove(dir / "shaders" / "ui.vert");
    EXPECT_EQ(Renderer::create(), nullptr);
    EXPECT_TRUE(log.contains("ui.vert cannot be read"));
    Assets::setDirectory({});
    std::filesystem::remove_all(dir);
    EXPECT_NE(Renderer::create(), nullptr); // the build's own shaders are fine
}

} // namespace

TEST_F(Screenshot, ThePlayersBrightnessLiftsTheDarkPartsOfThePictureAndLeavesTheInterface) {
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    GameObject& root = canvas();
    GameObject& panel = engine.scenes().activeScene().createObject("Panel", &root.transform());
    auto& rt = panel.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {0.25f, 1};
    rt.sizeDelta = {0, 0};
    panel.addComponent<engine::Image>().color = {0.2f, 0.2f, 0.2f, 1};
    // At every quality, the full-resolution one included (which draws straight to the window).
    for (int level : {2, 0}) {
        SCOPED_TRACE(level);
        QualitySettings::setLevel(level);
        setDisplayBrightness(1.6f);
        const Bitmap lifted = frame();
        setDisplayBrightness(1.0f);
        const Bitmap plain = frame();
        const Color grey{0.2f, 0.2f, 0.2f, 1};
        EXPECT_TRUE(near(plain.average(kWidth - 50, 10, 40, 40), grey, 0.03f));
        const float up = brightened(0.2f, 1.6f); // 0.37
        EXPECT_TRUE(near(lifted.average(kWidth - 50, 10, 40, 40), {up, up, up, 1}, 0.03f))
            << describe(lifted.average(kWidth - 50, 10, 40, 40));
        EXPECT_TRUE(near(lifted.average(10, 10, 40, 40), grey, 0.03f)) << "the interface";
    }
}
