// The video-tape and television effects on the game scene's camera, and the screenshot saver:
// the effects' shaders build and change the picture (at the low quality level too), and a
// screenshot lands in the data folder as a PNG of the window's size. Runs under Xvfb when
// there is no display; with VORHASK_SAVE_PICTURES set the pictures are kept for a look.
#include "GameScenePictures.h"

#include "effects/CamaraFotografica.h"
#include "effects/CaptureScreen.h"
#include "effects/TV_Effect.h"
#include "effects/VHS_Effect.h"
#include "engine/platform/AppServices.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

#include <stb/stb_image.h>

#include <filesystem>

namespace {

using engine::Bitmap;

class EffectsScreenshot : public game_test::GameScenePictures {
protected:
    void SetUp() override {
        GameScenePictures::SetUp();
        if (HasFatalFailure()) return;
        engine::QualitySettings::setLevel(0);
        camera = engine.scenes().findById("camara_rig/camara");
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(camera->getComponent<engine::Camera>(), nullptr);
    }
    void TearDown() override {
        engine::QualitySettings::setLevel(2);
        GameScenePictures::TearDown();
    }
    Bitmap next() {
        engine.runFrame(1.0 / 60.0);
        return frame();
    }
    // Mean absolute difference of two pictures over every channel, 0..1.
    static float difference(const Bitmap& a, const Bitmap& b) {
        double sum = 0.0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const engine::Color p = a.pixel(x, y), q = b.pixel(x, y);
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
        return static_cast<float>(sum / (3.0 * a.width * a.height));
    }
    // How much darker the darkest row of a band is than its brightest, as a share of the
    // brightest: scan lines leave dark rows however dark the night view is.
    static float rowContrast(const Bitmap& b, int x0, int y0, int w, int h) {
        float lo = 1.0f, hi = 0.0f;
        for (int y = y0; y < y0 + h; ++y) {
            const float v = brightness(b.average(x0, y, w, 1));
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return (hi - lo) / std::max(hi, 0.01f);
    }

    engine::GameObject* camera = nullptr;
};

TEST_F(EffectsScreenshot, TheTapeAndTelevisionLooksChangeThePictureEvenAtLowQuality) {
    const Bitmap plain = next();
    const Bitmap still = next();
    EXPECT_LT(difference(plain, still), 0.01f) << "without effects the view is steady";

    auto& tape = camera->addComponent<game::VHS_Effect>();
    tape._scan = true;
    tape._scanLinesColor = {0, 0, 0, 0.6f};
    tape._adjustLines = 4.0f;
    const Bitmap taped = next();
    EXPECT_GT(difference(plain, taped), 0.02f) << "the tape look shows";
    EXPECT_GT(rowContrast(taped, 100, 100, 60, 16), rowContrast(plain, 100, 100, 60, 16) + 0.25f)
        << "the scan lines darken rows";
    const Bitmap taped2 = next();
    EXPECT_GT(difference(taped, taped2), 0.002f) << "the tape's grain and jitter move";
    EXPECT_FALSE(log.contains("shader")) << "the shaders build";

    tape.setEnabled(false);
    auto& tv = camera->addComponent<game::TV_Effect>();
    tv._hardScan = -8.0f;
    tv._resolution = 4.0f;
    const Bitmap television = next();
    EXPECT_GT(difference(plain, television), 0.01f);
    // The curved border leaves the corners black.
    EXPECT_LT(brightness(television.average(0, 0, 3, 3)), 0.02f);

    if (const char* folder = std::getenv("VORHASK_SAVE_PICTURES")) {
        engine::savePng(plain, std::string(folder) + "/effects_plain.png");
        engine::savePng(taped, std::string(folder) + "/effects_tape.png");
        engine::savePng(television, std::string(folder) + "/effects_tv.png");
    }
}

TEST_F(EffectsScreenshot, AScreenshotLandsInTheDataFolderAsAPngOfTheWindow) {
    const auto dir =
        std::filesystem::temp_directory_path() / fmt::format("vorhask_shots_{}", getpid());
    std::filesystem::create_directories(dir);
    engine::AppServices::setPersistentDataPath(dir.string());
    auto& saver =
        engine.scenes().activeScene().createObject("Fotos").addComponent<game::CaptureScreen>();
    saver.preString = "vorhask";
    const std::string path = saver.Capture();
    next();
    engine::AppServices::setPersistentDataPath({});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), dir);
    const std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(name.rfind("vorhask_", 0), 0u) << name;
    EXPECT_EQ(name.find_first_of(" /:"), std::string::npos) << name;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    stbi_image_free(data);
    EXPECT_TRUE(log.contains("Foto guardada en " + path));
    std::filesystem::remove_all(dir);
}

TEST_F(EffectsScreenshot, APhotographShowsTheWorldWithoutTheDisplay) {
    const auto dir =
        std::filesystem::temp_directory_path() / fmt::format("vorhask_photo_{}", getpid());
    std::filesystem::create_directories(dir);
    engine::AppServices::setPersistentDataPath(dir.string());
    auto& canvas = *engine.scenes().findById("ui_canvas")->getComponent<engine::Canvas>();
    canvas.setEnabled(false);
    const Bitmap world = next();
    canvas.setEnabled(true);
    const Bitmap withHud = next();
    // The joystick's rim, lighter than the world behind it while the display is on.
    const glm::vec2 joystickRim{300 - 120, 300};
    ASSERT_GT(brightness(at(withHud, joystickRim)), brightness(at(world, joystickRim)) + 0.05f);

    auto& camera = engine.scenes()
                       .activeScene()
                       .createObject("Camara")
                       .addComponent<game::CamaraFotografica>();
    // As in the game, the renderer draws in the late part of each frame.
    engine.addSystem(renderer.get());
    ASSERT_TRUE(camera.TomarFotografia());
    EXPECT_FALSE(camera.TomarFotografia());
    engine.runFor(3.0 / 60.0, 1.0 / 60.0);
    engine.removeSystem(renderer.get());
    engine::AppServices::setPersistentDataPath({});
    EXPECT_FALSE(camera.fotografiando);
    EXPECT_TRUE(canvas.enabled()) << "the display is back after the photograph";
    const std::string path = (dir / game::CamaraFotografica::kFileName).string();
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(data, nullptr) << path;
    EXPECT_EQ(n, 3) << "24-bit RGB";
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    Bitmap photo(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
            photo.setPixel(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f});
        }
    stbi_image_free(data);
    EXPECT_NEAR(brightness(at(photo, joystickRim)), brightness(at(world, joystickRim)), 0.03f)
        << "no joystick on the photograph";
    std::filesystem::remove_all(dir);
}

} // namespace
