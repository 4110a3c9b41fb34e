// The game's own models drawn by the game at night light: a turntable of each character (front,
// right, back, left) and one framed picture of each prop. Each must draw: a lit silhouette that
// fills a fair part of its picture. The sheets are written to model_pictures/ in the test's
// working folder (or VORHASK_SAVE_PICTURES) to look at.
#include "GlHarness.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/model/GltfLoader.h"
#include "engine/model/Model.h"
#include "engine/model/ModelRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The camera clears to this colour and coverage() measures pixels against it, so both must keep
// using the one constant. The sheets are filled with it too, which makes unused slots blend in.
const Color kBackground{0.02f, 0.02f, 0.05f, 1};

// The model's bounds in its own space, bind pose: every mesh's box through its node's pose.
Bounds modelBounds(const Model& model) {
    std::vector<glm::mat4> world(model.nodes.size(), glm::mat4(1.0f));
    bool any = false;
    // Starts inside out, so the first corner replaces both min and max.
    Bounds out{glm::vec3(1e9f), glm::vec3(-1e9f)};
    // Parents come before children in the walk from the roots.
    std::vector<int> stack(model.roots.rbegin(), model.roots.rend());
    // A node is pushed only once its parent has been popped and placed, so world[n.parent] is
    // final when it is read. The roots went in reversed and therefore come off in their listed
    // order.
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const ModelNode& n = model.nodes[static_cast<std::size_t>(i)];
        // Scale applies first, then rotation, then translation.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), n.position) *
                                glm::mat4_cast(n.rotation) * glm::scale(glm::mat4(1.0f), n.scale);
        world[static_cast<std::size_t>(i)] =
            n.parent >= 0 ? world[static_cast<std::size_t>(n.parent)] * local : local;
        for (int c : n.children)
            stack.push_back(c);
        // The children are already on the stack here, so a node without a mesh still hands its
        // pose down.
        if (n.mesh < 0) continue;
        // A skinned mesh is already in the model's space.
        const glm::mat4 m = n.skin >= 0 ? glm::mat4(1.0f) : world[static_cast<std::size_t>(i)];
        for (const ModelPrimitive& p : model.meshes[static_cast<std::size_t>(n.mesh)].primitives) {
            const Bounds b = p.mesh->bounds();
            // The bits of k pick min or max per axis: k = 5 (binary 101) takes max x, min y, max
            // z. All eight corners are needed because a rotation can make a different one the
            // outermost.
            for (int k = 0; k < 8; ++k) {
                const glm::vec3 corner{k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y,
                                       k & 4 ? b.max.z : b.min.z};
                const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
                out.min = glm::min(out.min, w);
                out.max = glm::max(out.max, w);
                any = true;
            }
        }
    }
    // Without a single mesh the box would still be inside out, with a negative size, so a default
    // one is returned.
    return any ? out : Bounds{};
}

// How much of the picture the model covers, and how bright it is there.
struct Coverage {
    float fraction = 0.0f;
    // Mean over the covered pixels only, so a small prop is not judged darker for the empty space
    // around it.
    float brightness = 0.0f;
};

Coverage coverage(const Bitmap& b) {
    int covered = 0;
    float sum = 0.0f;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const Color c = b.pixel(x, y);
            const float d = std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) +
                            std::abs(c.b - kBackground.b);
            // The three channel differences are added up: (0.03, 0.03, 0.05) is 0.02 away and
            // counts as background, (0.04, 0.03, 0.06) is 0.04 away and counts as model. Parts of
            // a model as dark as the background therefore lower the fraction.
            if (d < 0.03f) continue;
            ++covered;
            sum += (c.r + c.g + c.b) / 3.0f;
        }
    // Keeps the division below defined for an empty picture.
    const int total = std::max(1, b.width * b.height);
    return {static_cast<float>(covered) / static_cast<float>(total),
            covered ? sum / static_cast<float>(covered) : 0.0f};
}

// Copies a picture into a sheet at (x, y).
void paste(Bitmap& sheet, const Bitmap& picture, int x0, int y0) {
    // The caller sizes the sheet so that the whole picture fits at this offset.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            sheet.setPixel(x0 + x, y0 + y, picture.pixel(x, y));
}

fs::path pictureFolder() {
    const char* dir = std::getenv("VORHASK_SAVE_PICTURES");
    // An empty variable counts as unset.
    const fs::path folder = dir && *dir ? fs::path(dir) : fs::path("model_pictures");
    fs::create_directories(folder);
    return folder;
}

struct Entry {
    std::string file;
    // Set when the manifest entry has a non-empty "joints"; chooses the four-sided turntable over
    // the single prop picture.
    bool character = false;
};

std::vector<Entry> manifestEntries() {
    const fs::path manifest =
        fs::path(std::getenv("VORHASK_SOURCE_DIR")) / "assets" / "models" / "manifest.json";
    std::string error;
    const auto text = readBoundedFile(manifest, error);
    std::vector<Entry> out;
    if (!text) return out;
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // array. A bad or unreadable manifest thus ends as an empty list, and the test fails on that.
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (!list.is_array()) return out;
    for (const nlohmann::json& e : list)
        if (e.is_object() && e.contains("file"))
            out.push_back(
                {e["file"].get<std::string>(), e.contains("joints") && !e["joints"].empty()});
    return out;
}

class ModelSheet : public test::RenderTest {
protected:
    void SetUp() override {
        // Must come first: it opens the window and creates the renderer that frame() uses.
        test::RenderTest::SetUp();
        renderSettings() = RenderSettings{};
        renderSettings().ambientLight = {0.08f, 0.09f, 0.14f, 1};
        QualitySettings::setLevel(1);
        Scene& scene = engine.scenes().activeScene();
        GameObject& cam = scene.createObject("Camera");
        camera = &cam.addComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = kBackground;
        camera->nearClipPlane = 0.05f;
        GameObject& moon = scene.createObject("Moon");
        moon.transform().setEulerAngles({35, 30, 0});
        auto& moonlight = moon.addComponent<Light>();
        moonlight.lightType = LightType::Directional;
        moonlight.color = {0.55f, 0.6f, 0.9f, 1};
        moonlight.intensity = 0.6f;
        // Has no place or range yet; look() sets both anew for each picture.
        lamp = &scene.createObject("Lamp");
        auto& warm = lamp->addComponent<Light>();
        warm.lightType = LightType::Point;
        warm.color = {1.0f, 0.75f, 0.45f, 1};
    }

    // Puts the model in the scene and frames it from the given side (degrees about +Y).
    Bitmap look(GameObject& holder, const Bounds& b, float yaw) {
        const glm::vec3 centre = b.center();
        // A floor for flat or empty bounds, so the camera distance and the lamp's range stay above
        // zero.
        const glm::vec3 size = glm::max(b.size(), glm::vec3(0.02f));
        const float radius = glm::length(size) * 0.5f;
        // Fit the height, or the widest side across the picture's width.
        const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
        // Half the height the view must span. With the 16:9 picture, a model 1 wide and 0.3 high
        // needs 1 / 1.78 = 0.56 of height, so its width decides and half is 0.28.
        const float half = std::max(size.y, std::max(size.x, size.z) / aspect) * 0.5f;
        // The tangent gives the distance at which `half` just fills the view, and 1.15 leaves a
        // margin. The last term steps back by half the depth, so the near side fits and not just
        // the centre.
        const float distance = half / std::tan(glm::radians(camera->fieldOfView * 0.5f)) * 1.15f +
                               std::max(size.x, size.z) * 0.5f;
        // The model stays still while camera and lamp circle it together: 90 degrees puts the
        // camera on +X. The moon does not turn, so its light falls differently on each side.
        const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        // The model faces +Z: the camera stands in front of it, a little above.
        const glm::vec3 from = centre + turn * glm::vec3(0, half * 0.2f, distance);
        camera->transform().setPosition(from);
        camera->transform().lookAt(centre);
        lamp->transform().setPosition(centre +
                                      turn * glm::vec3(-radius, radius, distance * 0.6f + radius));
        // The lamp is less than 0.6 distance + 2.5 radius from the centre, so this range reaches
        // past the model's far side at any size.
        lamp->getComponent<Light>()->range = distance * 3.0f + radius * 4.0f;
        (void)holder;
        return frame();
    }

    // Both pointers are borrowed from objects in the engine's scene.
    Camera* camera = nullptr;
    GameObject* lamp = nullptr;
};

TEST_F(ModelSheet, EveryCharacterTurnsOnATurntableAndEveryPropShowsLitAtNight) {
    const std::vector<Entry> entries = manifestEntries();
    ASSERT_FALSE(entries.empty()) << "assets/models/manifest.json lists no models";
    const fs::path assets = fs::path(std::getenv("VORHASK_SOURCE_DIR")) / "assets";
    const fs::path folder = pictureFolder();
    Scene& scene = engine.scenes().activeScene();

    const int columns = 8;
    int props = 0;
    for (const Entry& e : entries)
        props += e.character ? 0 : 1;
    // Rows are rounded up: 9 props give (9 + 7) / 8 = 2.
    Bitmap propSheet(columns * kWidth, ((props + columns - 1) / columns) * kHeight, kBackground);
    int prop = 0;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.file);
        std::string error;
        // This load serves only to measure the bounds; the component below is given the path.
        const auto model = loadModel((assets / e.file).string(), error);
        ASSERT_TRUE(model) << error;
        const Bounds bounds = modelBounds(*model);
        GameObject& holder = scene.createObject("Model");
        auto& renderer = holder.addComponent<ModelRenderer>();
        renderer.model = (assets / e.file).string();
        renderer.onFieldsChanged();
        if (e.character) {
            Bitmap strip(4 * kWidth, kHeight, kBackground);
            for (int side = 0; side < 4; ++side) {
                const Bitmap b = look(holder, bounds, 90.0f * static_cast<float>(side));
                const Coverage c = coverage(b);
                // Expectations, not assertions: a poor side is reported and the strip is still
                // finished and saved for viewing. One percent of a 320x180 picture is 576 pixels.
                EXPECT_GT(c.fraction, 0.01f) << "side " << side << ": the character hardly shows";
                EXPECT_GT(c.brightness, 0.04f) << "side " << side << ": the character is unlit";
                paste(strip, b, side * kWidth, 0);
            }
            savePng(strip, (folder / (fs::path(e.file).stem().string() + ".png")).string(), false);
        } else {
            const Bitmap b = look(holder, bounds, 25.0f);
            const Coverage c = coverage(b);
            EXPECT_GT(c.fraction, 0.004f) << "the prop hardly shows";
            EXPECT_GT(c.brightness, 0.015f) << "the prop is unlit";
            // Fills row by row: prop 10 goes to column 2, row 1, at (640, 180).
            paste(propSheet, b, (prop % columns) * kWidth, (prop / columns) * kHeight);
            ++prop;
        }
        // The model has to go before the next is framed, or both would show in one picture; the
        // frame of zero length lets the engine finish the removal without advancing time.
        destroy(&holder);
        engine.runFrame(0.0);
    }
    savePng(propSheet, (folder / "props.png").string(), false);
}

} // namespace
