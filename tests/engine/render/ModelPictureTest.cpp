// A skinned model drawn in a pose at night, at every quality level: the bent column shows, lit,
// where its bones put it (the skinning shader in both lighting paths and the depth passes).
#include "GlHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/model/ModelRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <cstdlib>

using namespace engine;

namespace {

float brightness(Color c) {
    return (c.r + c.g + c.b) / 3.0f;
}

class ModelPicture : public test::RenderTest {};

TEST_F(ModelPicture, APosedSkinnedModelShowsWhereItsBonesPutItAtNight) {
    renderSettings() = RenderSettings{};
    renderSettings().ambientLight = {0.05f, 0.06f, 0.1f, 1};
    Scene& scene = engine.scenes().activeScene();
    GameObject& cam = scene.createObject("Camera");
    cam.transform().setPosition({0, 1.2f, -4.0f});
    auto& camera = cam.addComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.01f, 0.01f, 0.03f, 1};
    GameObject& moon = scene.createObject("Moon");
    moon.transform().setEulerAngles({40, 20, 0});
    auto& moonlight = moon.addComponent<Light>();
    moonlight.lightType = LightType::Directional;
    moonlight.color = {0.55f, 0.6f, 0.9f, 1};
    moonlight.intensity = 0.5f;
    moonlight.shadows = LightShadows::Hard;
    GameObject& lamp = scene.createObject("Lamp");
    lamp.transform().setPosition({-1.0f, 2.0f, -1.5f});
    auto& warm = lamp.addComponent<Light>();
    warm.lightType = LightType::Point;
    warm.color = {1.0f, 0.75f, 0.45f, 1};
    warm.range = 6.0f;

    GameObject& column = scene.createObject("Column");
    auto& model = column.addComponent<ModelRenderer>();
    model.model =
        std::string(std::getenv("VORHASK_SOURCE_DIR")) + "/tests/fixtures/models/two_bone.glb";
    model.onFieldsChanged();
    Transform* arm = column.transform().find("Hips/Arm");
    ASSERT_TRUE(arm);
    arm->setLocalEulerAngles({0, 0, -90}); // the top half leans over to the right (+X)

    // Screen points of the column's foot, of where its top leans to and of where it would be
    // standing straight.
    auto at = [&](const Bitmap& b, glm::vec3 world) {
        const glm::vec3 p = camera.worldToScreenPoint(world, {b.width, b.height});
        return b.average(static_cast<int>(p.x) - 2, b.height - static_cast<int>(p.y) - 2, 4, 4);
    };
    const Color background = camera.backgroundColor;
    for (int level = 0; level < static_cast<int>(QualitySettings::levels().size()); ++level) {
        QualitySettings::setLevel(level);
        const Bitmap b = frame();
        EXPECT_GT(brightness(at(b, {0, 0.5f, 0})), brightness(background) + 0.1f)
            << "the foot, level " << level;
        EXPECT_GT(brightness(at(b, {0.6f, 1.0f, 0})), brightness(background) + 0.1f)
            << "the bent top, level " << level;
        EXPECT_LT(brightness(at(b, {0, 1.85f, 0})), brightness(background) + 0.03f)
            << "no top where it stood straight, level " << level;
        // Lit by the warm lamp on the left: red over blue there.
        const Color foot = at(b, {0, 0.5f, 0});
        EXPECT_GT(foot.r, foot.b) << "level " << level;
    }
    QualitySettings::setLevel(1);
}

} // namespace
