// Pointer routing and widgets on a laid-out canvas (no GL): several fingers at once, clicks
// only where the press began, blocking groups, slider drags, dropdown choices, scroll glides.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class UiRouting : public ::testing::Test {
protected:
    void SetUp() override {
        events.screen = {1920, 1080}; // one pixel per canvas unit
        root = &scene().createObject("Canvas");
        root->addComponent<Canvas>();
    }
    Scene& scene() { return engine.scenes().activeScene(); }
    // A widget of `size` at `centre` (canvas units from the lower left corner).
    GameObject& widget(const char* name, glm::vec2 centre, glm::vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& g = scene().createObject(name, &(parent ? parent : root)->transform());
        auto& rt = g.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = size;
        g.addComponent<engine::Image>();
        return g;
    }
    Button& button(const char* name, glm::vec2 centre, int& clicks) {
        auto& b = widget(name, centre, {200, 100}).addComponent<Button>();
        b.onClick.addListener([&clicks] { ++clicks; });
        return b;
    }
    void send(std::vector<PointerSample> samples) { events.process(samples); }

    Engine engine{1};
    EventSystem events;
    GameObject* root = nullptr;
};

// Records the drag events a look pad would get.
class LookPad : public Behaviour, public DragHandler, public PointerDownHandler {
    ENGINE_COMPONENT(LookPad, Behaviour)
public:
    int downs = 0;
    glm::vec2 dragged{0.0f};
    bool ended = false;
    void onPointerDown(PointerEventData&) override { ++downs; }
    void onDrag(PointerEventData& e) override { dragged += e.delta; }
    void onEndDrag(PointerEventData&) override { ended = true; }
};

TEST_F(UiRouting, TwoFingersWorkTwoWidgetsAtOnce) {
    int clicks = 0;
    button("Jump", {1700, 200}, clicks);
    auto& pad = widget("Look", {400, 500}, {600, 600}).addComponent<LookPad>();
    send({{1, {400, 500}, PointerPhase::Began}, {2, {1700, 200}, PointerPhase::Began}});
    // The look finger leaves its pad: it keeps sending drags to it.
    send({{1, {450, 500}, PointerPhase::Moved}, {2, {1700, 200}, PointerPhase::Stationary}});
    send({{1, {1000, 900}, PointerPhase::Moved}});
    EXPECT_EQ(events.captured(1), &pad.gameObject());
    send({{2, {1701, 201}, PointerPhase::Ended}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pad.downs, 1);
    EXPECT_FLOAT_EQ(pad.dragged.x, 600.0f);
    EXPECT_FLOAT_EQ(pad.dragged.y, 400.0f);
    EXPECT_FALSE(pad.ended);
    send({{1, {1000, 900}, PointerPhase::Ended}});
    EXPECT_TRUE(pad.ended);
    EXPECT_FALSE(events.isPointerOverUi(1));
}

TEST_F(UiRouting, ClickOnlyWhenReleasedOverThePressedWidget) {
    int aClicks = 0, bClicks = 0;
    Button& a = button("A", {300, 300}, aClicks);
    button("B", {900, 300}, bClicks);
    send({{7, {300, 300}, PointerPhase::Began}});
    EXPECT_TRUE(a.isPressed());
    send({{7, {900, 300}, PointerPhase::Moved}});
    send({{7, {900, 300}, PointerPhase::Ended}});
    EXPECT_EQ(aClicks, 0); // the drag ended elsewhere
    EXPECT_EQ(bClicks, 0); // and B was never pressed
    EXPECT_FALSE(a.isPressed());
    // Wandering off and coming back still clicks.
    send({{7, {300, 300}, PointerPhase::Began}});
    send({{7, {1500, 900}, PointerPhase::Moved}});
    send({{7, {310, 290}, PointerPhase::Ended}});
    EXPECT_EQ(aClicks, 1);
    // A press on empty space is the game's (not over UI); a non-interactable button ignores.
    send({{8, {1800, 1000}, PointerPhase::Began}});
    EXPECT_FALSE(events.isPointerOverUi(8));
    a.interactable = false;
    send({{9, {300, 300}, PointerPhase::Began}});
    send({{9, {300, 300}, PointerPhase::Ended}});
    EXPECT_EQ(aClicks, 1);
}

TEST_F(UiRouting, BlockingGroupsStopClicksBeneathThem) {
    int clicks = 0;
    button("Under", {300, 300}, clicks);
    GameObject& overlay = widget("Overlay", {960, 540}, {1920, 1080});
    auto& group = overlay.addComponent<CanvasGroup>();
    group.alpha = 0.0f; // invisible, yet it still catches the finger
    auto tap = [&] {
        send({{1, {300, 300}, PointerPhase::Began}});
        send({{1, {300, 300}, PointerPhase::Ended}});
    };
    tap();
    EXPECT_EQ(clicks, 0);
    group.blocksRaycasts = false;
    tap();
    EXPECT_EQ(clicks, 1);
    // A non-interactable group above a button leaves it visible but dead.
    group.blocksRaycasts = true;
    overlay.setActive(false);
    auto& holder = root->addComponent<CanvasGroup>();
    holder.interactable = false;
    tap();
    EXPECT_EQ(clicks, 1);
    holder.interactable = true;
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiRouting, ButtonsShowPressedAndDisabledLooks) {
    int clicks = 0;
    Button& b = button("Play", {300, 300}, clicks);
    auto* image = b.getComponent<engine::Image>();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(image->tint, b.normalColor);
    send({{1, {300, 300}, PointerPhase::Began}});
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(image->tint, b.pressedColor);
    send({{1, {300, 300}, PointerPhase::Ended}});
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(image->tint, b.normalColor);
    root->addComponent<CanvasGroup>().interactable = false; // a group above disables it
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(image->tint, b.disabledColor);
    EXPECT_FLOAT_EQ(image->drawColor(1.0f).a, b.disabledColor.a);
}

TEST_F(UiRouting, NestedGroupsMultiplyOpacityUnlessOneIgnoresItsParents) {
    GameObject& outer = widget("Outer", {500, 500}, {400, 400});
    GameObject& inner = widget("Inner", {200, 200}, {100, 100}, &outer);
    GameObject& free = widget("Free", {300, 300}, {100, 100}, &outer);
    outer.addComponent<CanvasGroup>().alpha = 0.5f;
    inner.addComponent<CanvasGroup>().alpha = 0.5f;
    auto& own = free.addComponent<CanvasGroup>();
    own.alpha = 0.8f;
    own.ignoreParentGroups = true;
    float innerAlpha = -1, freeAlpha = -1;
    for (const UiElement& e : layoutUi(events.screen).elements) {
        if (e.object == &inner) innerAlpha = e.alpha;
        if (e.object == &free) freeAlpha = e.alpha;
    }
    EXPECT_FLOAT_EQ(innerAlpha, 0.25f);
    EXPECT_FLOAT_EQ(freeAlpha, 0.8f);
    // A child is placed inside its parent's rectangle, not the screen's.
    EXPECT_FLOAT_EQ(inner.getComponent<RectTransform>()->screenRect().x, 300.0f + 150.0f);
}

TEST_F(UiRouting, LayoutFollowsAnchorsPivotAndCanvasScale) {
    GameObject& g = scene().createObject("Bar", &root->transform());
    auto& rt = g.addComponent<RectTransform>();
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1}; // stretched along the top
    rt.pivot = {0.5f, 1};
    rt.anchoredPosition = {0, -10};
    rt.sizeDelta = {-100, 80};
    // Half the reference size: every canvas unit is half a pixel.
    layoutUi({960, 540});
    const glm::vec4 r = rt.screenRect();
    EXPECT_FLOAT_EQ(r.x, 25.0f);
    EXPECT_FLOAT_EQ(r.z, 935.0f);
    EXPECT_FLOAT_EQ(r.w, 535.0f);
    EXPECT_FLOAT_EQ(r.y, 495.0f);
    // Matching the height on a wide screen scales by the height only.
    Canvas& canvas = *root->getComponent<Canvas>();
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor({3840, 1080}), 1.0f);
    canvas.matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas.scaleFactor({3840, 1080}), 2.0f);
    // A disabled canvas lays out (and draws) nothing.
    canvas.setEnabled(false);
    EXPECT_TRUE(layoutUi({960, 540}).elements.empty());
}

TEST_F(UiRouting, SliderTogglesAndDropdownReportNewValues) {
    auto& slider = widget("Volume", {500, 500}, {400, 40}).addComponent<Slider>();
    float reported = -1;
    slider.onValueChanged.addListener([&](float v) { reported = v; });
    send({{1, {400, 500}, PointerPhase::Began}}); // a quarter along
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    send({{1, {800, 500}, PointerPhase::Moved}}); // dragged past the end
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_FLOAT_EQ(reported, 1.0f);
    send({{1, {800, 500}, PointerPhase::Ended}});
    slider.wholeNumbers = true;
    slider.maxValue = 10;
    slider.setValue(3.4f);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);

    auto& toggle = widget("Subtitles", {1500, 500}, {80, 80}).addComponent<Toggle>();
    int changes = 0;
    toggle.onValueChanged.addListener([&](bool) { ++changes; });
    send({{2, {1500, 500}, PointerPhase::Began}});
    send({{2, {1500, 500}, PointerPhase::Ended}});
    EXPECT_FALSE(toggle.isOn);
    toggle.setIsOn(false); // no change, no event
    EXPECT_EQ(changes, 1);

    GameObject& box = widget("Language", {960, 800}, {300, 60});
    GameObject& caption = widget("Caption", {960, 800}, {300, 60}, &box);
    auto& dropdown = box.addComponent<Dropdown>();
    dropdown.options = {"English", "Español"};
    dropdown.captionText = &caption.addComponent<Text>();
    caption.getComponent<Text>()->raycastTarget = false;
    caption.getComponent<engine::Image>()->raycastTarget = false;
    int chosen = -1;
    dropdown.onValueChanged.addListener([&](int v) { chosen = v; });
    engine.runFrame(1.0 / 60); // start shows the caption
    EXPECT_EQ(dropdown.captionText->text, "English");
    send({{3, {960, 800}, PointerPhase::Began}});
    send({{3, {960, 800}, PointerPhase::Ended}});
    ASSERT_TRUE(dropdown.isOpen());
    // The list opens below the caption: the second item is 1.5 items down.
    const float y = 800 - 30 - dropdown.itemHeight * 1.5f;
    send({{3, {960, y}, PointerPhase::Began}});
    send({{3, {960, y}, PointerPhase::Ended}});
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(dropdown.captionText->text, "Español");
    EXPECT_FALSE(dropdown.isOpen());

    // Near the bottom of the screen the list opens upwards; a tap outside closes it unchanged.
    box.getComponent<RectTransform>()->anchoredPosition = {960, 60};
    layoutUi(events.screen);
    send({{4, {960, 60}, PointerPhase::Began}});
    send({{4, {960, 60}, PointerPhase::Ended}});
    ASSERT_TRUE(dropdown.isOpen());
    // The options keep their order from the top: the first is the highest of the two.
    const float above = 60 + 30 + dropdown.itemHeight * 1.5f;
    send({{4, {960, above}, PointerPhase::Began}});
    send({{4, {960, above}, PointerPhase::Ended}});
    EXPECT_EQ(dropdown.value(), 0);
    dropdown.show();
    send({{4, {100, 1000}, PointerPhase::Began}});
    send({{4, {100, 1000}, PointerPhase::Ended}});
    EXPECT_FALSE(dropdown.isOpen());
    EXPECT_EQ(dropdown.value(), 0);
}

TEST_F(UiRouting, ScrollListClipsDragsAndGlidesToAFocusPoint) {
    GameObject& view = widget("View", {960, 540}, {400, 300});
    auto& scroll = view.addComponent<ScrollRect>();
    GameObject& content = scene().createObject("Content", &view.transform());
    auto& crt = content.addComponent<RectTransform>();
    crt.anchorMin = {0, 1};
    crt.anchorMax = {1, 1};
    crt.pivot = {0.5f, 1};
    crt.sizeDelta = {0, 0};
    auto& stack = content.addComponent<VerticalLayoutGroup>();
    stack.fitHeight = true;
    scroll.content = &crt;
    for (int i = 0; i < 10; ++i) {
        GameObject& item = widget("Item", {0, 0}, {0, 100}, &content);
        scroll.focusPoints.push_back(item.getComponent<RectTransform>());
    }
    layoutUi(events.screen);
    layoutUi(events.screen); // the content's height is known after the first pass
    EXPECT_FLOAT_EQ(crt.sizeDelta.y, 1000.0f);
    // Items below the view are cut away from drawing.
    const UiDrawList list = buildUiDrawList(events.screen);
    for (const UiQuad& q : list.quads)
        EXPECT_GE(q.min.y, 540.0f - 150.0f - 0.01f);

    // Dragging up scrolls down, never past the end (1000 - 300).
    send({{1, {960, 540}, PointerPhase::Began}});
    send({{1, {960, 560}, PointerPhase::Moved}});
    send({{1, {960, 2000}, PointerPhase::Moved}});
    send({{1, {960, 2000}, PointerPhase::Ended}});
    EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 700.0f);
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1.0f);

    // Centring on item 3 (centre 350 below the top) glides to an offset of 200.
    layoutUi(events.screen);
    int focused = -1;
    scroll.onFocused.addListener([&](int i) { focused = i; });
    scroll.centreOnFocus(3, 0.5f);
    EXPECT_TRUE(scroll.isGliding());
    engine.runFrame(0.25);
    const float halfway = crt.anchoredPosition.y;
    EXPECT_EQ(focused, -1); // focused only once there
    EXPECT_LT(halfway, 700.0f);
    EXPECT_GT(halfway, 200.0f);
    engine.runFrame(0.3);
    EXPECT_FLOAT_EQ(crt.anchoredPosition.y, 200.0f);
    EXPECT_FALSE(scroll.isGliding());
    EXPECT_EQ(focused, 3);
    EXPECT_EQ(scroll.focusedIndex(), 3);
}

TEST(Text, WrapsAlignsAndKeepsAccents) {
    const Font& font = Font::standard();
    ASSERT_TRUE(font.loaded());
    const TextLayout one = font.layout("Año", 40, {0, 0}, {1000, 100}, TextAnchor::UpperLeft, true);
    ASSERT_EQ(one.glyphs.size(), 3u);
    EXPECT_EQ(one.glyphs[1].codepoint, U'ñ'); // not replaced by "?"
    EXPECT_GT(one.glyphs[1].min.x, one.glyphs[0].min.x);
    EXPECT_LE(one.glyphs[0].max.y, 100.0f + 1.0f); // hangs from the top

    const TextLayout wrapped =
        font.layout("uno dos tres cuatro", 40, {0, 0}, {200, 400}, TextAnchor::UpperLeft, true);
    EXPECT_GE(wrapped.lines, 2);
    for (const PlacedGlyph& g : wrapped.glyphs)
        EXPECT_LE(g.max.x, 200.0f + 1.0f);
    EXPECT_EQ(
        font.layout("uno dos tres cuatro", 40, {0, 0}, {200, 400}, TextAnchor::UpperLeft, false)
            .lines,
        1);

    const TextLayout centred =
        font.layout("Hola", 40, {0, 0}, {1000, 400}, TextAnchor::MiddleCenter, true);
    const float left = centred.glyphs.front().min.x, right = centred.glyphs.back().max.x;
    EXPECT_NEAR((left + right) * 0.5f, 500.0f, 4.0f);
    // Broken UTF-8 shows a replacement mark instead of being dropped or read past its end.
    EXPECT_EQ(decodeUtf8("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    EXPECT_EQ(decodeUtf8("\xC3\xB1"), std::u32string{U'ñ'});
}

TEST(Icons, EveryIconHasItsOwnShape) {
    const Bitmap& atlas = iconAtlas();
    std::vector<std::vector<std::uint8_t>> seen;
    for (int i = 1; i <= static_cast<int>(Icon::Close); ++i) {
        glm::vec2 lo, hi;
        iconUv(static_cast<Icon>(i), lo, hi);
        const int x0 = static_cast<int>(lo.x * atlas.width),
                  y0 = static_cast<int>(lo.y * atlas.height);
        std::vector<std::uint8_t> cell;
        int covered = 0;
        for (int y = 0; y < kIconCell; ++y)
            for (int x = 0; x < kIconCell; ++x) {
                const float a = atlas.pixel(x0 + x, y0 + y).a;
                cell.push_back(static_cast<std::uint8_t>(a * 255));
                covered += a > 0.5f;
            }
        EXPECT_GT(covered, 150) << "icon " << i << " is (nearly) empty";
        EXPECT_LT(covered, kIconCell * kIconCell * 3 / 4) << "icon " << i << " is a blob";
        // Nothing touches the cell's border, so neighbours never bleed into each other.
        for (int k = 0; k < kIconCell; ++k)
            EXPECT_EQ(cell[static_cast<std::size_t>(k)], 0) << "icon " << i;
        for (const auto& other : seen)
            EXPECT_NE(other, cell) << "icon " << i << " repeats another";
        seen.push_back(cell);
    }
}

} // namespace
