// Widgets: selectable states, buttons, toggles, sliders, dropdowns, scroll lists, persistent
// calls and the registration of the UI types.
#include "engine/ui/Widgets.h"

#include "engine/ui/LocalizedText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns pointer events into widget state and event calls, and each frame writes that state into
// tints, anchors and positions for the next layout to place. Pointer handlers first ask
// isInteractable where input may be refused, then go through setters that limit the value, store
// it and only then invoke the event, whose stored calls arrive at callPersistent. Sliders,
// dropdowns and scroll lists measure with screenRect, so they work from the rectangles of the
// latest layout. Subclasses that override lateUpdate or onDisable call the Selectable version
// first to keep the shared press and tint behaviour.
bool callPersistent(const PersistentCall& call, std::span<const FieldValue> args) {
    GameObject* target = call.target.get();
    SKIP_IF_RETURN(!target, false, "a UI event calls " + call.method + " on a missing object");
    const auto dot = call.method.find('.');
    SKIP_IF_RETURN(dot == std::string::npos, false,
                   "a UI event's method \"" + call.method + "\" is not Component.Method");
    // Split at the first dot: "GameSceneController.OnPause" gives the type GameSceneController and
    // the method OnPause.
    const std::string type = call.method.substr(0, dot), method = call.method.substr(dot + 1);
    // The base types are searched too, so a call naming a base reaches a derived component. The
    // first component that matches settles the result; later ones aren't tried even if its call
    // fails.
    for (const auto& c : target->components())
        for (const ComponentType* t = &c->type(); t; t = t->base)
            if (t->name == type) return c->callMethod(method, args).has_value();
    Log::warning("a UI event calls {} but {} has no {}", call.method, target->path(), type);
    return false;
}

// ---- Selectable

bool Selectable::isInteractable() const {
    return interactable && uiInteractable(gameObject());
}

void Selectable::onPointerDown(PointerEventData& e) {
    if (isInteractable()) pressedBy_ = e.pointerId;
}

void Selectable::onPointerUp(PointerEventData& e) {
    // Only the pointer that holds the widget releases it, so lifting another finger leaves it
    // pressed.
    if (pressedBy_ == e.pointerId) pressedBy_ = kNoPointer;
}

void Selectable::lateUpdate() {
    Graphic* g = targetGraphic ? targetGraphic.get() : getComponent<Graphic>();
    if (!g) return;
    // Disabled wins over pressed, and pressed over normal. The tint is written on every run, so
    // one set elsewhere on this graphic doesn't last.
    g->tint = !isInteractable() ? disabledColor : isPressed() ? pressedColor : normalColor;
}

void Selectable::onDisable() {
    // Without this, a press cut short by disabling could still count as held when the widget is
    // enabled again.
    pressedBy_ = kNoPointer;
}

void Selectable::describe(Describe<Selectable>& d) {
    d.field(ENGINE_MEMBER(interactable)).doc("reacts to input");
    d.field(ENGINE_MEMBER(targetGraphic))
        .doc("what the state colours tint; none: the graphic on the same object");
    d.field(ENGINE_MEMBER(normalColor)).doc("tint at rest");
    d.field(ENGINE_MEMBER(pressedColor)).doc("tint while held down");
    d.field(ENGINE_MEMBER(disabledColor)).doc("tint while not interactable");
}

// ---- Button

void Button::onPointerClick(PointerEventData&) {
    if (isInteractable()) onClick.invoke();
}

void Button::describe(Describe<Button>& d) {
    d.field(ENGINE_MEMBER(onClick)).doc("calls made when it is clicked");
}

// ---- Toggle

void Toggle::setIsOn(bool on) {
    // Setting the same state fires no event, which also ends the loop when a listener sets the
    // toggle to the value it was just given.
    if (on == isOn) return;
    isOn = on;
    onValueChanged.invoke(isOn);
}

void Toggle::onPointerClick(PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn);
}

void Toggle::lateUpdate() {
    Selectable::lateUpdate();
    // Follows isOn every frame rather than the event, so a state loaded from a scene or written
    // straight to the field shows as well.
    if (Graphic* g = graphic.get()) g->setEnabled(isOn);
}

void Toggle::describe(Describe<Toggle>& d) {
    d.field(ENGINE_MEMBER(isOn)).doc("switched on");
    d.field(ENGINE_MEMBER(graphic)).doc("shown while on, such as a check mark");
    d.field(ENGINE_MEMBER(onValueChanged))
        .doc("calls made when it is switched, with the new value");
}

// ---- Slider

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed limits work: from 10 down to 0, a value of 2.5
    // gives 0.75.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

float Slider::limited(float v) const {
    // std::clamp needs its bounds in order, so they are sorted first in case maxValue is below
    // minValue.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = limited(v);
    // Compared after limiting, so with whole numbers a drag from 3.2 to 3.4 stays at 3 and fires
    // nothing.
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(value_);
}

void Slider::setFromPointer(const PointerEventData& e) {
    auto* rt = getComponent<RectTransform>();
    if (!rt || !isInteractable()) return;
    const glm::vec4 r = rt->screenRect();
    // A rectangle without width, such as one not laid out yet, has no position to read and would
    // divide by zero.
    if (r.z <= r.x) return;
    // On a slider from x 100 to 300, a pointer at 250 gives 0.75, which is 7.5 between limits 0
    // and 10, or 8 with whole numbers. A drag past either end stays at that end.
    const float t = std::clamp((e.position.x - r.x) / (r.z - r.x), 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::onPointerDown(PointerEventData& e) {
    // The press is recorded first, then the value jumps to the pointer without waiting for a drag.
    Selectable::onPointerDown(e);
    setFromPointer(e);
}

void Slider::onDrag(PointerEventData& e) {
    setFromPointer(e);
}

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    const float t = normalizedValue();
    // Only the horizontal anchors are driven, so the vertical placement from the scene is kept.
    // The change shows once the next layout reads the anchors.
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::describe(Describe<Slider>& d) {
    d.field(ENGINE_MEMBER(minValue)).doc("the value at the left end");
    d.field(ENGINE_MEMBER(maxValue)).doc("the value at the right end");
    d.field(ENGINE_MEMBER(wholeNumbers)).doc("the value is rounded to whole numbers");
    d.field("value", &Self::value_).doc("where it is set, between minValue and maxValue");
    d.field(ENGINE_MEMBER(fillRect)).doc("stretched from the left end to the value");
    d.field(ENGINE_MEMBER(handleRect)).doc("placed at the value");
    d.field(ENGINE_MEMBER(onValueChanged))
        .doc("calls made when the value changes, with the new value");
}

std::vector<std::string> Slider::validate() const {
    std::vector<std::string> warnings = Base::validate();
    // Only a warning: limited and normalizedValue both cope with reversed limits.
    if (maxValue < minValue) warnings.emplace_back("maxValue is below minValue");
    return warnings;
}

void Slider::onFieldsChanged() {
    value_ = limited(value_); // a loaded value obeys the limits, without an event
}

// ---- Dropdown

namespace {

// An option of an open dropdown list; a click picks it.
class DropdownItem : public Behaviour, public PointerClickHandler {
    ENGINE_COMPONENT(DropdownItem, Behaviour)
public:
    Ref<Dropdown> owner;
    int index = 0;
    void onPointerClick(PointerEventData&) override {
        // The value is set while the list is still open, so listeners run before hide deactivates
        // this item's own object.
        if (Dropdown* d = owner.get()) {
            d->setValue(index);
            d->hide();
        }
    }
};

// The screen-wide catcher behind an open list: a click outside closes it.
class DropdownBlocker : public Behaviour, public PointerClickHandler {
    ENGINE_COMPONENT(DropdownBlocker, Behaviour)
public:
    Ref<Dropdown> owner;
    void onPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.get()) d->hide();
    }
};

// Adds the RectTransform itself. Between spread anchors the size is added to the span, so 0 fills
// the parent and -20 leaves it 20 units narrower.
RectTransform& place(GameObject& g, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                     glm::vec2 position, glm::vec2 size) {
    auto& rt = g.addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

} // namespace

void Dropdown::setValue(int v) {
    // Out-of-range indices go to the nearest option: with three options, 7 becomes 2. Without
    // options the value is 0.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = v != value_;
    value_ = v;
    // Refreshed even if the index is unchanged, since the option texts may have been replaced, and
    // before the event so that listeners find the caption up to date.
    refreshShownValue();
    if (changed) onValueChanged.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int v) {
    value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    refreshShownValue();
}

// Needs value_ to be a valid index whenever there are options; both setters limit it before
// calling.
void Dropdown::refreshShownValue() {
    if (Text* caption = captionText.get())
        caption->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)];
}

// Builds the list from scratch on each opening, from the options and the screen position of that
// moment; later changes to either don't reach an open list.
void Dropdown::show() {
    if (isOpen() || options.empty()) return;
    // The list goes on the outermost canvas so that it draws over everything else.
    Canvas* root = nullptr;
    // Doesn't stop at the first canvas: each one found higher up replaces the last, which leaves
    // the outermost.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
    auto* rt = getComponent<RectTransform>();
    SKIP_IF(!root || !rt, "a dropdown needs a canvas above it and a RectTransform");
    const float scale = rt->canvasScale();
    const glm::vec4 r = rt->screenRect();
    Scene& scene = gameObject().scene();

    GameObject& blocker = scene.createObject("Blocker", &root->transform());
    place(blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // raycastUi passes over elements without a graphic, so the blocker needs an Image to catch
    // clicks, though a clear one adds nothing to the picture.
    blocker.addComponent<engine::Image>().color = Color::clear();
    blocker.addComponent<DropdownBlocker>().owner = this;
    // Everything else in the list hangs below the blocker, so this one reference is enough for
    // hide to remove it all.
    list_ = &blocker;

    const float width = (r.z - r.x) / scale;
    // In canvas units, multiplied by the scale to compare with pixels: four items of 30 at scale 2
    // need 240 pixels, so a caption whose bottom edge is at 200 gets its list above. Dividing
    // pixels by the scale gives positions in the blocker because the outermost canvas starts at
    // the screen's corner.
    const float height = itemHeight * static_cast<float>(options.size());
    GameObject& panel = scene.createObject("Dropdown List", &blocker.transform());
    // Below the caption, or above it when the screen ends first.
    if (r.y - height * scale >= 0.0f)
        place(panel, {0, 0}, {0, 0}, {0, 1}, {r.x / scale, r.y / scale}, {width, height});
    else
        place(panel, {0, 0}, {0, 0}, {0, 0}, {r.x / scale, r.w / scale}, {width, height});
    auto& back = panel.addComponent<engine::Image>();
    back.color = {0.12f, 0.12f, 0.12f, 0.95f};
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& item = scene.createObject("Item " + std::to_string(i), &panel.transform());
        // Each item hangs from the panel's top edge: with a height of 30, the third one sits at
        // -60.
        place(item, {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, -itemHeight * static_cast<float>(i)},
              {0, itemHeight});
        auto& image = item.addComponent<engine::Image>();
        image.color = static_cast<int>(i) == value_ ? Color{0.3f, 0.3f, 0.3f, 1.0f}
                                                    : Color{0.18f, 0.18f, 0.18f, 1.0f};
        auto& handler = item.addComponent<DropdownItem>();
        handler.owner = this;
        handler.index = static_cast<int>(i);
        GameObject& label = scene.createObject("Label", &item.transform());
        place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
        auto& text = label.addComponent<Text>();
        text.text = options[i];
        text.color = Color::white();
        // The cast cuts off the fraction: an item height of 35 gives a font size of 17.
        text.fontSize = static_cast<int>(itemHeight * 0.5f);
        text.alignment = TextAnchor::MiddleLeft;
        // Lets the hit fall through to the item's Image, whose object carries the click handler.
        text.raycastTarget = false;
    }
}

void Dropdown::hide() {
    if (GameObject* g = list_.get()) {
        g->setActive(false); // gone for pointers at once; destroyed at the end of the frame
        destroy(g);
    }
    // Cleared at once rather than when the object is destroyed, so the dropdown doesn't hold on to
    // a list on its way out.
    list_ = nullptr;
}

void Dropdown::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    if (isOpen())
        hide();
    else
        show();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    // The list lives under the outermost canvas, not under the dropdown, so it would stay on
    // screen without this.
    hide();
}

void Dropdown::describe(Describe<Dropdown>& d) {
    d.field(ENGINE_MEMBER(options)).doc("the captions to pick from");
    d.field("value", &Self::value_).range(0, std::nullopt).doc("index of the chosen option");
    d.field(ENGINE_MEMBER(captionText)).doc("shows the chosen option");
    d.field(ENGINE_MEMBER(itemHeight))
        .unit("canvas units")
        .range(0, std::nullopt)
        .doc("height of each option of the open list");
    d.field(ENGINE_MEMBER(onValueChanged))
        .doc("calls made when another option is picked, with its index");
}

// ---- ScrollRect

float ScrollRect::scale() const {
    const auto* rt = getComponent<RectTransform>();
    // The floor protects the divisions by this scale.
    return rt ? std::max(rt->canvasScale(), 1e-4f) : 1.0f;
}

// How far the content sticks out of the view, in canvas units: 900 pixels in a view of 300 at
// scale 2 gives 300. Content smaller than the view gives 0, so it can't be scrolled.
glm::vec2 ScrollRect::scrollRange() const {
    const auto* view = getComponent<RectTransform>();
    const RectTransform* c = content.get();
    if (!view || !c) return glm::vec2(0.0f);
    const glm::vec4 v = view->screenRect(), r = c->screenRect();
    const float k = scale();
    return glm::max(glm::vec2((r.z - r.x) - (v.z - v.x), (r.w - r.y) - (v.w - v.y)) / k,
                    glm::vec2(0.0f));
}

// Content moves left to show its right end and up to show its lower end, hence x from -range to 0
// and y from 0 to range. An axis that is switched off keeps its present position. The content must
// be set; callers check it first.
glm::vec2 ScrollRect::clampOffset(glm::vec2 offset) const {
    const glm::vec2 range = scrollRange();
    offset.x = horizontal ? std::clamp(offset.x, -range.x, 0.0f) : content->anchoredPosition.x;
    offset.y = vertical ? std::clamp(offset.y, 0.0f, range.y) : content->anchoredPosition.y;
    return offset;
}

// 0 is the left or top end and 1 the opposite one: a range of 300 with x at -150 gives 0.5. An
// axis with nothing to scroll reports 0.
glm::vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.get();
    if (!c) return glm::vec2(0.0f);
    const glm::vec2 range = scrollRange();
    return {range.x > 0 ? -c->anchoredPosition.x / range.x : 0.0f,
            range.y > 0 ? c->anchoredPosition.y / range.y : 0.0f};
}

void ScrollRect::setNormalizedPosition(const glm::vec2& p) {
    RectTransform* c = content.get();
    if (!c) return;
    const glm::vec2 range = scrollRange();
    c->anchoredPosition = clampOffset({-p.x * range.x, p.y * range.y});
    // Stops a running glide, which would otherwise overwrite the new position in the next
    // lateUpdate.
    glideLength_ = glideTime_ = 0.0f;
}

void ScrollRect::centreOn(const RectTransform& target, float seconds) {
    RectTransform* c = content.get();
    const auto* view = getComponent<RectTransform>();
    SKIP_IF(!c || !view, "a scroll list needs a content and a RectTransform");
    const glm::vec4 v = view->screenRect(), t = target.screenRect();
    // The shift takes the target's centre to the view's: a view centred on x 400 and a target on
    // 700 at scale 2 give -150 units.
    const glm::vec2 shift = (glm::vec2((v.x + v.z) * 0.5f, (v.y + v.w) * 0.5f) -
                             glm::vec2((t.x + t.z) * 0.5f, (t.y + t.w) * 0.5f)) /
                            scale();
    glideFrom_ = c->anchoredPosition;
    // Limited to the scroll range, so a target near an end of the content may stop short of the
    // centre.
    glideTo_ = clampOffset(c->anchoredPosition + shift);
    glideTime_ = 0.0f;
    glideLength_ = std::max(seconds, 0.0f);
    // Stays -1 for a target that isn't among the focus points; such a glide ends without
    // onFocused.
    gliding_ = -1;
    for (std::size_t i = 0; i < focusPoints.size(); ++i)
        if (focusPoints[i].get() == &target) gliding_ = static_cast<int>(i);
    // A glide without length has to finish here, as lateUpdate divides by the length.
    if (glideLength_ == 0.0f) {
        c->anchoredPosition = glideTo_;
        finishGlide();
    }
}

void ScrollRect::finishGlide() {
    const int reached = gliding_;
    // Cleared before the event, so a listener may start another glide from onFocused without its
    // index being wiped afterwards.
    gliding_ = -1;
    if (reached < 0) return;
    focused_ = reached;
    onFocused.invoke(reached);
}

void ScrollRect::centreOnFocus(int index, float seconds) {
    // An index out of range is ignored, and so is an entry that is not set.
    if (index < 0 || index >= static_cast<int>(focusPoints.size())) return;
    if (RectTransform* t = focusPoints[static_cast<std::size_t>(index)].get())
        centreOn(*t, seconds);
}

void ScrollRect::onBeginDrag(PointerEventData&) {
    glideLength_ = glideTime_ = 0.0f; // a finger takes over from a glide
    // The interrupted glide no longer counts as reaching its focus point, so onFocused isn't
    // called for it.
    gliding_ = -1;
}

void ScrollRect::onDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    // The drag comes in pixels and the position is in canvas units, so dividing by the scale keeps
    // the content under the finger.
    c->anchoredPosition = clampOffset(c->anchoredPosition + e.delta / scale());
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c || !isGliding()) return;
    const Time* time = Time::current();
    // Unscaled time keeps the glide moving while game time is slowed or stopped. The cap makes t
    // end at exactly 1, so the content lands on glideTo_.
    glideTime_ = std::min(glideTime_ + (time ? time->unscaledDeltaTime() : 0.0f), glideLength_);
    const float t = glideTime_ / glideLength_;
    // Fast at first, then slowing: halfway through the time, 1 - 0.125 = 0.875 of the way is done.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); // ease out
    c->anchoredPosition = glideFrom_ + (glideTo_ - glideFrom_) * eased;
    // Asked again because the step above may have used up the time; the event thus fires once,
    // after the final position is set.
    if (!isGliding()) finishGlide();
}

void ScrollRect::describe(Describe<ScrollRect>& d) {
    d.field(ENGINE_MEMBER(content)).doc("what is scrolled inside this rectangle");
    d.field(ENGINE_MEMBER(horizontal)).doc("scrolls sideways");
    d.field(ENGINE_MEMBER(vertical)).doc("scrolls up and down");
    d.field(ENGINE_MEMBER(focusPoints)).doc("children of the content it can centre on");
    d.field(ENGINE_MEMBER(onFocused))
        .doc("calls made when a glide to a focus point ends, with its index");
}

std::vector<std::string> ScrollRect::validate() const {
    std::vector<std::string> warnings = Base::validate();
    // Only a warning: without content the scrolling methods return early.
    if (!content) warnings.emplace_back("content is not set");
    return warnings;
}

// DropdownItem and DropdownBlocker are not registered here; Dropdown::show adds them directly from
// code.
void registerUiComponents(ComponentRegistry& registry) {
    registry.add<RectTransform>();
    registry.add<Canvas>();
    registry.add<CanvasGroup>();
    registry.add<Graphic>();
    registry.add<engine::Image>();
    registry.add<RawImage>();
    registry.add<Text>();
    registry.add<VerticalLayoutGroup>();
    registry.add<Selectable>();
    registry.add<Button>();
    registry.add<Toggle>();
    registry.add<Slider>();
    registry.add<Dropdown>();
    registry.add<ScrollRect>();
    registry.add<LocalizedText>();
}

} // namespace engine
