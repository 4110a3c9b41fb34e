// The renderer's and the UI's components as scene files and instantiate see them: registered by
// their engine names, created from the registry, and copied field by field, with references
// inside the copied tree pointing into the copy.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

using namespace engine;

// Checks what components offer to code that knows them only by name: creation from the registry,
// copying by instantiate, method calls stored as text, and warnings about unset fields. Each test
// builds its own Engine and places objects in its active scene. Only the first test fills the
// registry; the others add components directly by type.
TEST(ComponentFields, RegisteredByEngineNamesAndCreatable) {
    Engine engine;
    registerRenderComponents(engine.components());
    registerUiComponents(engine.components());
    for (const char* name :
         {"MeshRenderer", "Camera", "Light", "Canvas", "CanvasGroup", "RectTransform", "Image",
          "Text", "Button", "Toggle", "Slider", "Dropdown", "ScrollRect", "VerticalLayoutGroup"}) {
        const ComponentType* type = engine.components().find(name);
        ASSERT_NE(type, nullptr) << name;
        // Stops the test before the next line would call through a null function pointer.
        ASSERT_NE(type->create, nullptr) << name;
        // The created object must report the name it was looked up by, which catches a name
        // registered for the wrong class.
        EXPECT_EQ(type->create()->type().name, name);
    }
    // Graphic can be found by name but has no create function, so code that creates from the
    // registry must check create first.
    EXPECT_EQ(engine.components().find("Graphic")->create, nullptr); // abstract
}

TEST(ComponentFields, InstantiateCopiesEveryDeclaredField) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& original = scene.createObject("Screen");
    auto& camera = original.addComponent<Camera>();
    camera.farClipPlane = 5.5f;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.rect = {0, 0, 0.5f, 1};
    auto& light = original.addComponent<Light>();
    light.lightType = LightType::Spot;
    light.spotAngle = 45;
    auto& mesh = original.addComponent<MeshRenderer>();
    mesh.mesh = MeshShape::Cone;
    mesh.material.pattern = TexturePattern::Brick;
    mesh.material.color = {0.5f, 0.25f, 0, 1};

    // The label is a child of the original, so instantiate takes it along and references to it can
    // be redirected.
    GameObject& label = scene.createObject("Label", &original.transform());
    auto& text = label.addComponent<Text>();
    text.text = "Pulsa aquí";
    text.alignment = TextAnchor::MiddleCenter;
    auto& rt = label.addComponent<RectTransform>();
    rt.anchorMin = {0.1f, 0.2f};
    auto& button = original.addComponent<Button>();
    // The button sits on the parent and its call targets the child, so the copied call has to
    // change its target.
    button.onClick.calls.push_back({&label, "Text.Refresh", false});
    auto& slider = original.addComponent<Slider>();
    slider.maxValue = 2;
    // The range is widened first so that 1.5 lies inside it. In the same way the dropdown gets its
    // three options before index 2, the last of them, is chosen.
    slider.setValue(1.5f);
    // A reference to a component, where the button's call refers to an object; both kinds are
    // checked in the copy.
    slider.fillRect = &rt;
    auto& dropdown = original.addComponent<Dropdown>();
    dropdown.options = {"Fácil", "Normal", "Difícil"};
    dropdown.setValue(2);

    GameObject& copy = instantiate(original);
    // A missing child becomes a null pointer here, so the assertion below reports it before
    // anything is read through it.
    GameObject* copyLabel =
        copy.transform().find("Label") ? &copy.transform().find("Label")->gameObject() : nullptr;
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_EQ(copy.getComponent<Camera>()->farClipPlane, 5.5f);
    EXPECT_EQ(copy.getComponent<Camera>()->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(copy.getComponent<Camera>()->rect, camera.rect);
    EXPECT_EQ(copy.getComponent<Light>()->lightType, LightType::Spot);
    EXPECT_EQ(copy.getComponent<Light>()->spotAngle, 45);
    EXPECT_EQ(copy.getComponent<MeshRenderer>()->mesh, MeshShape::Cone);
    // Compares the whole material, so the pattern and the colour set above are both covered.
    EXPECT_EQ(copy.getComponent<MeshRenderer>()->material, mesh.material);
    EXPECT_EQ(copyLabel->getComponent<Text>()->text, "Pulsa aquí");
    EXPECT_EQ(copyLabel->getComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(copyLabel->getComponent<RectTransform>()->anchorMin, rt.anchorMin);
    EXPECT_FLOAT_EQ(copy.getComponent<Slider>()->value(), 1.5f);
    EXPECT_EQ(copy.getComponent<Dropdown>()->value(), 2);
    EXPECT_EQ(copy.getComponent<Dropdown>()->options, dropdown.options);
    // References into the copied tree follow the copy.
    EXPECT_EQ(copy.getComponent<Slider>()->fillRect.get(),
              copyLabel->getComponent<RectTransform>());
    // The size is asserted first because the lines below index element 0.
    ASSERT_EQ(copy.getComponent<Button>()->onClick.calls.size(), 1u);
    // The target must be the label in the copy. If it were still the original label, pressing the
    // copied button would act on the wrong object. The method name is plain text and stays as it
    // was.
    EXPECT_EQ(copy.getComponent<Button>()->onClick.calls[0].target.get(), copyLabel);
    EXPECT_EQ(copy.getComponent<Button>()->onClick.calls[0].method, "Text.Refresh");
}

namespace {

// A menu behaviour whose method a button calls by name.
class Menu : public Behaviour {
    ENGINE_COMPONENT(Menu, Behaviour)
public:
    int played = 0;
    float volume = 0;
    // Stored calls use the names given here, not the C++ ones: "Menu.Jugar" runs jugar on the Menu
    // component of the target. Renaming an entry breaks the calls that store it.
    static void describe(engine::Describe<Menu>& d) {
        d.method("Jugar", &Self::jugar);
        d.method("Volumen", &Self::setVolume);
    }
    void jugar() { ++played; }
    void setVolume(float v) { volume = v; }
};

} // namespace

TEST(ComponentFields, StoredCallsReachMethodsByName) {
    Engine engine;
    GameObject& g = engine.scenes().activeScene().createObject("Menu");
    auto& menu = g.addComponent<Menu>();
    UiEvent<> click;
    click.calls.push_back({&g, "Menu.Jugar", true});
    click.invoke();
    EXPECT_EQ(menu.played, 1);
    UiEvent<float> changed;
    changed.calls.push_back({&g, "Menu.Volumen", true});
    // The event's own value, 0.25, is handed on to the method.
    changed.invoke(0.25f);
    EXPECT_FLOAT_EQ(menu.volume, 0.25f);
    // A stored constant replaces the event's value (a button has none to give).
    PersistentCall quiet{&g, "Menu.Volumen", true};
    // Selects floatArgument as the value to pass. The event below carries none, yet setVolume
    // needs a float.
    quiet.argument = CallArgument::Float;
    quiet.floatArgument = 0.75f;
    UiEvent<> mute;
    mute.calls.push_back(quiet);
    mute.invoke();
    EXPECT_FLOAT_EQ(menu.volume, 0.75f);
    changed.calls[0] = quiet;
    // The same stored call in an event that does carry a value: 0.1 must not get through, so the
    // volume stays 0.75.
    changed.invoke(0.1f);
    EXPECT_FLOAT_EQ(menu.volume, 0.75f);

    LogCapture log(true);
    UiEvent<> broken;
    broken.calls.push_back({&g, "Jugar", true});        // no component part
    broken.calls.push_back({&g, "Camera.Jugar", true}); // no such component
    broken.calls.push_back({nullptr, "Menu.Jugar", true});
    // A call that cannot be resolved is logged and skipped, and the rest are still tried: one
    // invoke yields all three messages.
    broken.invoke();
    // Still 1 from the first click, so none of the broken calls reached jugar.
    EXPECT_EQ(menu.played, 1);
    EXPECT_TRUE(log.contains("is not Component.Method"));
    EXPECT_TRUE(log.contains("has no Camera"));
    EXPECT_TRUE(log.contains("missing object"));
}

TEST(ComponentFields, MissingSceneDataIsWarnedAboutUntilItIsThere) {
    Engine engine;
    GameObject& holder = engine.scenes().activeScene().createObject("Menu");
    auto& list = holder.addComponent<ScrollRect>();
    auto& slider = holder.addComponent<Slider>();
    auto& label = holder.addComponent<LocalizedText>();
    auto& effect = holder.addComponent<PostEffect>();
    slider.minValue = 2.0f;
    slider.maxValue = 1.0f;
    using Warnings = std::vector<std::string>;
    // Compares the full list, so each component must give exactly this one warning and no other.
    EXPECT_EQ(list.validate(), Warnings{"content is not set"});
    EXPECT_EQ(slider.validate(), Warnings{"maxValue is below minValue"});
    EXPECT_EQ(label.validate(), Warnings{"key is not set"});
    EXPECT_EQ(effect.validate(), Warnings{"shader is not set"});

    // The content may sit on another object than the ScrollRect itself.
    list.content =
        &engine.scenes().activeScene().createObject("Rows").addComponent<RectTransform>();
    // Minimum and maximum are now both 2; only a maximum below the minimum is warned about.
    slider.maxValue = 2.0f; // an empty range is allowed
    label.key = "menu.play";
    effect.shader = "vhs";
    for (const Component* c :
         std::initializer_list<const Component*>{&list, &slider, &label, &effect})
        EXPECT_TRUE(c->validate().empty()) << c->type().name;
}
