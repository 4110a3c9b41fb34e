// The demo scene.
#include "DemoScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/anim/Puppet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Widgets.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Walks its object to and fro between two points on the ground, facing the way it goes, with
// its animator in "walk".
class DemoStroll : public Behaviour {
    ENGINE_COMPONENT(DemoStroll, Behaviour)
public:
    // The two ends of the walk. If they are equal, each update counts as an arrival and the object
    // stays put, keeping its facing.
    glm::vec3 from{0.0f}; // metres, world space
    glm::vec3 to{0.0f};   // metres, world space
    float speed = 1.2f;   // metres per second

protected:
    void start() override {
        // Puts the object at `from` whatever its earlier position, so that the first leg begins at
        // an end point.
        transform().setPosition(from);
        face(to - from);
        if (auto* animator = gameObject().getComponent<Animator>()) animator->play("walk");
    }
    void update() override {
        const glm::vec3 goal = back_ ? from : to;
        const glm::vec3 way = goal - transform().position();
        // Distance covered this frame: 1.2 m/s over 1/60 s is 0.02 m, so the pace does not depend
        // on the frame rate.
        const float step = speed * Time::current()->deltaTime();
        // Arrival is tested before moving, so the object lands exactly on the goal instead of
        // overshooting and jittering around it. With a speed of zero or more this also catches a
        // zero `way` when the step is used, which normalize() below could not handle.
        if (glm::length(way) <= step) {
            transform().setPosition(goal);
            // Flipped before face(), which then picks the end the object is about to walk to.
            back_ = !back_;
            face((back_ ? from : to) - goal);
            return;
        }
        transform().setPosition(transform().position() + glm::normalize(way) * step);
    }

private:
    void face(const glm::vec3& way) {
        // Too short a way has no usable direction, so the present facing is kept.
        if (glm::length(way) < 1e-4f) return;
        // Yaw is measured from +z towards +x: a way of {7, 0, 0} gives atan2(7, 0), or 90 degrees,
        // and the way back gives -90. Height is left out, so the object stays upright.
        transform().setEulerAngles({0, glm::degrees(std::atan2(way.x, way.z)), 0});
    }
    bool back_ = false;
};

// Closes and opens the eyelid of its object's first blend shape every few seconds.
class DemoBlink : public Behaviour {
    ENGINE_COMPONENT(DemoBlink, Behaviour)
public:
    // Should be at least 0.4, the length of one whole blink; a shorter period would start partway
    // through the closing.
    float period = 3.0f; // seconds from one blink to the next

protected:
    void update() override {
        auto* shapes = gameObject().getComponent<BlendShapes>();
        // The shapes are looked up each frame, so the blink simply waits while there is no
        // component or it has no shape.
        if (!shapes || shapes->shapeCount() == 0) return;
        // Open most of the time; 0.15 s to close, 0.1 s shut, 0.15 s to open.
        const float t = std::fmod(Time::current()->time(), period) - (period - 0.4f);
        // With a period of 3 s the blink fills the last 0.4 s. At 2.675 s, t is 0.075 and the lid
        // is half closed (weight 50); from 2.75 to 2.85 s it is shut; at 2.95 s it is back to
        // about a third.
        float closed = 0.0f;
        if (t > 0.0f)
            closed = t < 0.15f ? t / 0.15f : t < 0.25f ? 1.0f : 1.0f - (t - 0.25f) / 0.15f;
        // Weights run from 0 to 100 here, and the clamp keeps rounding at the ends of the ramps
        // from leaving that range.
        shapes->setWeight(0, 100.0f * std::clamp(closed, 0.0f, 1.0f));
    }
};

// Makes a parentless object, so `at` and `size` act in world space. `size` is a scale on the mesh:
// a box takes it as its edge lengths, while a sphere takes it as its diameter.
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

Material made(TexturePattern p, Color c = Color::white(), float scale = 0.5f) {
    Material m;
    m.pattern = p;
    m.color = c;
    m.patternScale = scale;
    return m;
}

// A box of `size` around `centre`, shared by every bone with the same box.
std::shared_ptr<const MeshData> boneMesh(const glm::vec3& size, const glm::vec3& centre) {
    // Kept for the whole run, so entries are never dropped and later rebuilds copy from them.
    // There is no lock, so calls must stay on one thread.
    static std::vector<std::pair<std::pair<glm::vec3, glm::vec3>, std::shared_ptr<const MeshData>>>
        made;
    // Keys are matched by exact float equality; a box that differs in the last bit gets a mesh of
    // its own.
    for (const auto& [key, mesh] : made)
        if (key.first == size && key.second == centre) return mesh;
    auto mesh = std::make_shared<MeshData>();
    // The offset is baked into the vertices, so a caller needs only the bone's matrix to place the
    // box.
    mesh->append(meshes::box(size), glm::translate(glm::mat4(1.0f), centre));
    made.push_back({{size, centre}, mesh});
    return mesh;
}

// The walkable yard in front of the barn, with the barn, the barrels and the posts in it.
NavInputGeometry yardGeometry() {
    // Turns two opposite corners into centre and half extents: {-7, -0.2, -7} and {7, 0, 11} give
    // {0, -0.1, 2} and {7, 0.1, 9}. `lo` must be the smaller on each axis, or the extents turn
    // negative.
    auto span = [](glm::vec3 lo, glm::vec3 hi) {
        NavBox b;
        b.center = (lo + hi) * 0.5f;
        b.halfExtents = (hi - lo) * 0.5f;
        return b;
    };
    NavInputGeometry g;
    // The slab's top is at y = 0, the height at which the puppets walk and the obstacles stand.
    g.addBox(span({-7, -0.2f, -7}, {7, 0, 11}), NavArea::Walkable);
    g.addBox(span({-5, 0, 9.85f}, {5, 4, 10.3f}), NavArea::Obstacle);
    g.addBox(span({-5.15f, 0, 2}, {-4.85f, 4, 10}), NavArea::Obstacle);
    g.addBox(span({4.85f, 0, 2}, {5.15f, 4, 10}), NavArea::Obstacle);
    g.addBox(span({-1, 0, -3.1f}, {1, 0.6f, -1.9f}), NavArea::Obstacle);
    // Repeats the grid of barrels and posts in buildDemoScene(), including the odd-numbered posts.
    // Change both together, or the navmesh will no longer match what is drawn. For i = 7, column 1
    // and row 1 give x = -2.5 and z = 3.
    for (int i = 0; i < 24; ++i) {
        const float x = -4.2f + static_cast<float>(i % 6) * 1.7f;
        const float z = 1.0f + static_cast<float>(i / 6) * 2.0f;
        g.addBox(span({x - 0.3f, 0, z - 0.3f}, {x + 0.3f, 0.9f, z + 0.3f}), NavArea::Obstacle);
        if (i % 2 == 1)
            g.addBox(span({x - 0.68f, 0, z + 0.62f}, {x - 0.52f, 1.2f, z + 0.78f}),
                     NavArea::Obstacle);
    }
    return g;
}

} // namespace

void PuppetSkin::lateUpdate() {
    rebuild();
}

void PuppetSkin::rebuild() {
    auto* r = gameObject().getComponent<MeshRenderer>();
    if (!r) return;
    // The renderer applies the puppet's transform to the mesh, so the bones' world matrices are
    // first brought back into puppet space; otherwise that transform would count twice.
    const glm::mat4 toPuppet = glm::inverse(transform().localToWorldMatrix());
    // A fresh mesh each time, as the previous one has been handed over to the renderer.
    auto mesh = std::make_shared<MeshData>();
    for (PuppetBox* box : gameObject().getComponentsInChildren<PuppetBox>())
        mesh->append(*boneMesh(box->size, box->center),
                     toPuppet * box->transform().localToWorldMatrix());
    r->setCustomMesh(std::move(mesh));
}

void addPuppetMeshes(GameObject& puppet, const Material& material) {
    auto* r = puppet.getComponent<MeshRenderer>();
    // An existing renderer and skin are reused, so a second call changes the material without
    // adding duplicates.
    if (!r) r = &puppet.addComponent<MeshRenderer>();
    r->material = material;
    auto* skin = puppet.getComponent<PuppetSkin>();
    if (!skin) skin = &puppet.addComponent<PuppetSkin>();
    // Built at once, so the puppet has a mesh before its first lateUpdate().
    skin->rebuild();
}

// Only adds to the scene, so a second call would make a second set of objects. The render settings
// it changes are reached through a global accessor, not through the scene.
void buildDemoScene(Scene& scene) {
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
    // Matches the fog, and the far plane at 40 m lies beyond the fog's end at 28 m, so distant
    // objects fade into the background before they are clipped.
    camera.backgroundColor = s.fogColor;
    camera.farClipPlane = 40.0f;

    GameObject& moon = scene.createObject("Moon");
    moon.transform().setEulerAngles({45, -30, 0});
    auto& dir = moon.addComponent<Light>();
    dir.lightType = LightType::Directional;
    dir.color = {0.55f, 0.6f, 0.8f, 1};
    dir.intensity = 0.7f;
    dir.shadows = LightShadows::Hard;
    const glm::vec3 lamps[] = {{-4, 2.5f, 0}, {4, 2.5f, 2}, {0, 2.2f, 6}};
    const Color lampColours[] = {{1, 0.7f, 0.4f, 1}, {1, 0.8f, 0.5f, 1}, {0.6f, 0.8f, 1, 1}};
    for (int i = 0; i < 3; ++i) {
        GameObject& lamp = scene.createObject("Lamp");
        lamp.transform().setPosition(lamps[i]);
        auto& l = lamp.addComponent<Light>();
        l.color = lampColours[i];
        l.intensity = 1.6f;
        l.range = 7.0f;
        // The last lamp, inside the barn, becomes a spot turned to shine down; the other two keep
        // the light's default type.
        if (i == 2) {
            l.lightType = LightType::Spot;
            l.spotAngle = 70.0f;
            lamp.transform().setEulerAngles({90, 0, 0});
        }
        Material glow;
        glow.color = lampColours[i];
        // The bulb surrounds its own light, which could not light its outer faces, so it shows its
        // colour unlit.
        glow.unlit = true;
        prop(scene, "Bulb", MeshShape::Sphere, lamps[i], glm::vec3(0.2f), glow);
    }

    prop(scene, "Ground", MeshShape::Plane, {0, 0, 5}, {4, 1, 4},
         made(TexturePattern::Grass, Color::white(), 0.25f));
    // A barn: plank walls, a brick base, a wedge roof and stairs to its door.
    const Material planks = made(TexturePattern::WoodPlanks, {0.8f, 0.55f, 0.5f, 1});
    prop(scene, "Barn Back", MeshShape::Box, {0, 2, 10}, {10, 4, 0.3f}, planks);
    prop(scene, "Barn Left", MeshShape::Box, {-5, 2, 6}, {0.3f, 4, 8}, planks);
    prop(scene, "Barn Right", MeshShape::Box, {5, 2, 6}, {0.3f, 4, 8}, planks);
    prop(scene, "Base", MeshShape::Box, {0, 0.25f, 10}, {10.4f, 0.5f, 0.6f},
         made(TexturePattern::Brick, Color::white(), 0.6f));
    // Centred at 4.6 and 1.2 high, the roof starts at 4.0, exactly the top of the walls (2 + 4 /
    // 2).
    prop(scene, "Roof", MeshShape::Wedge, {0, 4.6f, 6}, {10.6f, 1.2f, 8.4f},
         made(TexturePattern::Metal, {0.6f, 0.3f, 0.25f, 1}));
    prop(scene, "Steps", MeshShape::Stairs, {0, 0.3f, -2.5f}, {2, 0.6f, 1.2f},
         made(TexturePattern::Plaster));
    // Barrels, posts, hay and stones: the bulk of the triangles.
    const Material metal = made(TexturePattern::Metal, {0.5f, 0.55f, 0.6f, 1}, 1.0f);
    // These values are positional, so they depend on the order in which Material takes them.
    const Material hay{{0.85f, 0.72f, 0.35f, 1}, TexturePattern::Grass, 1.0f, 0.3f, 0.1f};
    // Six columns 1.7 m apart in four rows 2 m apart. Each cell gets a barrel, a hay cone and
    // either a stone or a post, 72 props in all; yardGeometry() uses the same positions.
    for (int i = 0; i < 24; ++i) {
        const float x = -4.2f + static_cast<float>(i % 6) * 1.7f;
        const float z = 1.0f + static_cast<float>(i / 6) * 2.0f;
        prop(scene, "Barrel", MeshShape::Cylinder, {x, 0.45f, z}, {0.6f, 0.45f, 0.6f}, metal);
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

    // Two puppets walking across the yard.
    struct Walk {
        const char* name;
        glm::vec3 from, to;
        Color color;
    };
    // DemoStroll walks straight without asking the navmesh, so these routes must be clear by
    // themselves: A passes between the steps and the first barrels, B in front of the steps.
    const Walk walks[] = {
        {"Puppet A", {-3.5f, 0, -0.5f}, {3.5f, 0, -0.5f}, {0.75f, 0.6f, 0.5f, 1}},
        {"Puppet B", {-3.8f, 0, -4.5f}, {-1.4f, 0, -4.5f}, {0.4f, 0.5f, 0.7f, 1}}};
    for (const Walk& w : walks) {
        GameObject& puppet = createPuppet(scene, w.name);
        // The mesh is in puppet space, so moving the puppet afterwards does not spoil it.
        addPuppetMeshes(puppet, made(TexturePattern::None, w.color));
        auto& stroll = puppet.addComponent<DemoStroll>();
        stroll.from = w.from;
        stroll.to = w.to;
        puppet.transform().setPosition(w.from);
    }

    // An eye on a post that blinks: the lid's blend shape closes it.
    const glm::vec3 eyeAt{2.2f, 2.3f, -3.0f};
    const float eyeRadius = 0.3f;
    prop(scene, "Eye Post", MeshShape::Cylinder, {eyeAt.x, 1.0f, eyeAt.z + 0.1f},
         {0.12f, 1.0f, 0.12f}, planks);
    GameObject& eye = scene.createObject("Eye");
    eye.transform().setPosition(eyeAt);
    auto part = [&](const char* name, glm::vec3 at, glm::vec3 size, Color c) -> MeshRenderer& {
        GameObject& g = scene.createObject(name, &eye.transform());
        g.transform().setLocalPosition(at);
        g.transform().setLocalScale(size);
        auto& r = g.addComponent<MeshRenderer>();
        r.mesh = MeshShape::Sphere;
        r.material = made(TexturePattern::None, c);
        return r;
    };
    part("Eyeball", {0, 0, 0}, glm::vec3(2.0f * eyeRadius), {0.92f, 0.9f, 0.82f, 1});
    // Faces -z, towards the camera. Its front lies at 0.27 + 0.04 = 0.31, just proud of the
    // eyeball's 0.3, so it is not buried.
    part("Pupil", {0, 0, -0.9f * eyeRadius}, {0.45f * eyeRadius, 0.45f * eyeRadius, 0.08f},
         {0.08f, 0.05f, 0.04f, 1});
    // Scale 1, because the eyelid mesh is already built at the eye's radius.
    MeshRenderer& lid = part("Lid", {0, 0, 0}, glm::vec3(1.0f), {0.7f, 0.45f, 0.38f, 1});
    lid.setCustomMesh(std::make_shared<const MeshData>(meshes::eyelid(eyeRadius)));
    // The lid's first shape, which DemoBlink drives as index 0.
    lid.gameObject().addComponent<BlendShapes>().addShape("Close");
    lid.gameObject().addComponent<DemoBlink>();

    // The navmesh of the yard, drawn in debug lines.
    // Made inactive so that it wakes with its settings in place (not scanning a scene without
    // colliders).
    GameObject& navigation = scene.createObject("Navigation");
    navigation.setActive(false);
    auto& graph = navigation.addComponent<NavGraph>();
    graph.scanOnAwake = false;
    graph.showDebug = true;
    navigation.setActive(true);
    // Built from boxes given by hand, as prop() adds renderers but no colliders.
    graph.build(yardGeometry());

    GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<Canvas>();
    auto corner = [&](const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        GameObject& g = scene.createObject(name, &canvasObject.transform());
        auto& rt = g.addComponent<RectTransform>();
        // With both anchors and the pivot at one point, `position` is the offset from that point
        // of the canvas to the same point of the widget. The title's {40, -30} from {0, 1} is 40
        // in from the left and 30 down from the top.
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
    // Passing false keeps the local layout values, so the centred anchor now refers to the pause
    // button instead of the canvas.
    icon->transform().setParent(&pause->transform(), false);
    auto& symbol = icon->addComponent<engine::Image>();
    symbol.shape = ImageShape::Icon;
    symbol.icon = Icon::Pause;
    // Lets a press on the symbol reach the button beneath it.
    symbol.raycastTarget = false;
    const Icon actions[] = {Icon::Take, Icon::Break, Icon::Cut, Icon::Shoot, Icon::Hide};
    // The count must match `actions`. Buttons run leftwards from the lower right corner: offsets
    // go from -60 to -660, and a step of 150 with a width of 130 leaves gaps of 20.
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
