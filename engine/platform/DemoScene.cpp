// The demo scene.
#include "engine/platform/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Widgets.h"

namespace engine {

namespace {

// The defaults suit scenery; pass false for `isStatic` for an object that is to move. `size` is
// the local scale, so the real extent also depends on the mesh shape.
MeshRenderer& prop(Scene& scene, const char* name, MeshShape shape, glm::vec3 at, glm::vec3 size,
                   Material m, bool isStatic = true) {
    GameObject& g = scene.createObject(name);
    g.transform().setPosition(at);
    g.transform().setLocalScale(size);
    auto& r = g.addComponent<MeshRenderer>();
    r.mesh = shape;
    r.material = m;
    r.isStatic = isStatic;
    return r;
}

// Sets three fields and leaves the rest of the material at its defaults.
Material made(TexturePattern p, Color c = Color::white(), float scale = 0.5f) {
    Material m;
    m.pattern = p;
    m.color = c;
    m.patternScale = scale;
    return m;
}

} // namespace

void buildDemoScene(Scene& scene) {
    // A reference to the shared settings, so these values reach beyond this scene object.
    RenderSettings& s = renderSettings();
    s.fog = true;
    s.fogColor = {0.16f, 0.17f, 0.2f, 1};
    s.fogStartDistance = 4.0f;
    s.fogEndDistance = 28.0f;
    s.ambientLight = {0.18f, 0.18f, 0.22f, 1};

    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 1.7f, -9});
    cam.transform().setEulerAngles({8, 0, 0});
    auto& camera = cam.addComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    // The background takes the fog's colour, so distant objects fade into it without an outline.
    // The fog colour must therefore be set before this line.
    camera.backgroundColor = s.fogColor;
    // Lies beyond the fog's end at 28, so objects are fully fogged before the far plane cuts them
    // off.
    camera.farClipPlane = 40.0f;

    GameObject& moon = scene.createObject("Moon");
    // Only the rotation is set, as a directional light has no use for a position.
    moon.transform().setEulerAngles({45, -30, 0});
    auto& dir = moon.addComponent<Light>();
    dir.lightType = LightType::Directional;
    dir.color = {0.55f, 0.6f, 0.8f, 1};
    dir.intensity = 0.7f;
    dir.shadows = LightShadows::Hard;
    // The two arrays run in parallel and the loop below counts to 3; a new lamp needs an entry in
    // both and a higher bound.
    const glm::vec3 lamps[] = {{-4, 2.5f, 0}, {4, 2.5f, 2}, {0, 2.2f, 6}};
    const Color lampColours[] = {{1, 0.7f, 0.4f, 1}, {1, 0.8f, 0.5f, 1}, {0.6f, 0.8f, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        GameObject& lamp = scene.createObject("Lamp");
        lamp.transform().setPosition(lamps[i]);
        auto& l = lamp.addComponent<Light>();
        l.color = lampColours[i];
        l.intensity = 1.6f;
        l.range = 7.0f;
        // The last lamp becomes a spot, turned 90 degrees about X to shine straight down. The
        // others keep the light type a new Light starts with.
        if (i == 2) {
            l.lightType = LightType::Spot;
            l.spotAngle = 70.0f;
            lamp.transform().setEulerAngles({90, 0, 0});
        }
        Material glow;
        glow.color = lampColours[i];
        // The bulb sits around its own lamp, so lighting it would not show the lamp's colour;
        // unlit, it is drawn in that colour directly.
        glow.unlit = true;
        prop(scene, "Bulb", MeshShape::Sphere, lamps[i], glm::vec3(0.2f), glow);
    }

    prop(scene, "Ground", MeshShape::Plane, {0, 0, 5}, {4, 1, 4},
         made(TexturePattern::Grass, Color::white(), 0.25f));
    // A barn: plank walls, a brick base, a wedge roof and stairs to its door.
    const Material planks = made(TexturePattern::WoodPlanks, {0.8f, 0.55f, 0.5f, 1});
    // The pieces fit by their numbers, taking the meshes as one unit in size and centred: walls 4
    // high at y = 2 reach up to 4, and the roof, 1.2 high at y = 4.6, starts there.
    prop(scene, "Barn Back", MeshShape::Box, {0, 2, 10}, {10, 4, 0.3f}, planks);
    prop(scene, "Barn Left", MeshShape::Box, {-5, 2, 6}, {0.3f, 4, 8}, planks);
    prop(scene, "Barn Right", MeshShape::Box, {5, 2, 6}, {0.3f, 4, 8}, planks);
    prop(scene, "Base", MeshShape::Box, {0, 0.25f, 10}, {10.4f, 0.5f, 0.6f},
         made(TexturePattern::Brick, Color::white(), 0.6f));
    prop(scene, "Roof", MeshShape::Wedge, {0, 4.6f, 6}, {10.6f, 1.2f, 8.4f},
         made(TexturePattern::Metal, {0.6f, 0.3f, 0.25f, 1}));
    prop(scene, "Steps", MeshShape::Stairs, {0, 0.3f, -2.5f}, {2, 0.6f, 1.2f},
         made(TexturePattern::Plaster));
    // Barrels, posts, hay and stones: the bulk of the triangles.
    const Material metal = made(TexturePattern::Metal, {0.5f, 0.55f, 0.6f, 1}, 1.0f);
    // Filled by position, so this line depends on the order of Material's fields. It also sets two
    // values that made() leaves alone.
    const Material hay{{0.85f, 0.72f, 0.35f, 1}, TexturePattern::Grass, 1.0f, 0.3f, 0.1f};
    // Four rows of six. The remainder picks the column and the integer division the row: i = 8 is
    // column 2 of row 1, at x = -0.8 and z = 3. The columns run from x = -4.2 to 4.3, which keeps
    // the barrels between the side walls at -5 and 5.
    for (int i = 0; i < 24; ++i) {
        const float x = -4.2f + static_cast<float>(i % 6) * 1.7f;
        const float z = 1.0f + static_cast<float>(i / 6) * 2.0f;
        prop(scene, "Barrel", MeshShape::Cylinder, {x, 0.45f, z}, {0.6f, 0.45f, 0.6f}, metal);
        // Even barrels get a stone and odd ones a post, twelve of each. With the barrel and the
        // hay, each pass adds three objects.
        if (i % 2 == 0)
            prop(scene, "Stone", MeshShape::Sphere, {x + 0.6f, 0.15f, z - 0.6f}, glm::vec3(0.3f),
                 made(TexturePattern::Plaster, {0.55f, 0.55f, 0.55f, 1}));
        else
            prop(scene, "Post", MeshShape::Capsule, {x - 0.6f, 0.6f, z + 0.7f},
                 {0.15f, 0.6f, 0.15f}, planks);
        prop(scene, "Hay", MeshShape::Cone, {x + 0.3f, 0.0f, z + 0.9f}, {0.5f, 0.5f, 0.5f}, hay);
    }
    // Something that moves, drawn on its own.
    prop(scene, "Crate", MeshShape::Box, {0, 1.2f, 3}, glm::vec3(0.8f),
         made(TexturePattern::WoodPlanks), false);

    GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    // Makes a child of the canvas whose anchors and pivot are the same point, so `position` is the
    // offset between matching corners. Anchor {1, 1} with {-40, -40} puts the top right corner of
    // the element 40 units inside that of the canvas.
    auto corner = [&](const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        GameObject& g = scene.createObject(name, &canvasObject.transform());
        auto& rt = g.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return &g;
    };
    GameObject* title = corner("Title", {0, 1}, {40, -30}, {1200, 160});
    auto& text = title->addComponent<Text>();
    text.text = "Vorhask's Farm · la granja de Vorhask: ¡escapa antes del amanecer!";
    text.fontSize = 44;
    text.color = {0.95f, 0.92f, 0.85f, 1};
    GameObject* pause = corner("Pause", {1, 1}, {-40, -40}, {120, 120});
    auto& back = pause->addComponent<engine::Image>();
    back.shape = ImageShape::RoundedRectangle;
    back.color = {0, 0, 0, 0.5f};
    pause->addComponent<Button>().onClick.addListener([] { Log::info("pause pressed"); });
    GameObject* icon = corner("Icon", {0.5f, 0.5f}, {0, 0}, {80, 80});
    // corner() always starts under the canvas; after this move the centred anchor refers to the
    // button's rectangle.
    icon->transform().setParent(&pause->transform(), false);
    auto& symbol = icon->addComponent<engine::Image>();
    symbol.shape = ImageShape::Icon;
    symbol.icon = Icon::Pause;
    // The symbol covers the button, so it must not take the presses meant for it.
    symbol.raycastTarget = false;
    const Icon actions[] = {Icon::Take, Icon::Break, Icon::Cut, Icon::Shoot, Icon::Hide};
    // The bound must match the number of entries in `actions`.
    for (int i = 0; i < 5; ++i) {
        GameObject* b =
            corner("Action", {1, 0}, {-60.0f - 150.0f * static_cast<float>(i), 60}, {130, 130});
        auto& disc = b->addComponent<engine::Image>();
        disc.shape = ImageShape::Circle;
        disc.color = {0.1f, 0.1f, 0.1f, 0.6f};
        b->addComponent<Button>();
        GameObject* glyph = corner("Glyph", {0.5f, 0.5f}, {0, 0}, {90, 90});
        glyph->transform().setParent(&b->transform(), false);
        auto& g = glyph->addComponent<engine::Image>();
        g.shape = ImageShape::Icon;
        g.icon = actions[i];
        g.raycastTarget = false;
    }
}

} // namespace engine
