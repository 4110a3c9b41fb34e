// Widgets: the interactive UI components. Selectable gives them the interactable switch and
// the look of their states (normal, pressed, disabled) on a target graphic.
#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Selectable : public Behaviour, public PointerDownHandler, public PointerUpHandler {
    ENGINE_COMPONENT(Selectable, Behaviour)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // null: the graphic on the same object
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself and under canvas groups that allow it.
    bool isInteractable() const;
    bool isPressed() const { return pressedBy_ != kNoPointer; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    static void describe(Describe<Selectable>& d);

protected:
    static constexpr int kNoPointer = -1000;
    void lateUpdate() override; // applies the state's colour
    void onDisable() override;
    int pressedBy_ = kNoPointer;
};

class Button : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Button, Selectable)
public:
    UiEvent<> onClick;
    void onPointerClick(PointerEventData& e) override;
    static void describe(Describe<Button>& d);
};

class Toggle : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Toggle, Selectable)
public:
    bool isOn = true;
    Ref<Graphic> graphic; // shown while on (a check mark)
    UiEvent<bool> onValueChanged;

    void setIsOn(bool on); // calls onValueChanged when it changes
    void setIsOnWithoutNotify(bool on) { isOn = on; }
    void onPointerClick(PointerEventData& e) override;
    static void describe(Describe<Toggle>& d);

protected:
    void lateUpdate() override;
};

class Slider : public Selectable, public DragHandler {
    ENGINE_COMPONENT(Slider, Selectable)
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;   // stretched from the left to the value
    Ref<RectTransform> handleRect; // placed at the value
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v); // clamped (and rounded); calls onValueChanged when it changes
    void setValueWithoutNotify(float v) { value_ = limited(v); }
    float normalizedValue() const;

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    static void describe(Describe<Slider>& d);
    std::vector<std::string> validate() const override;
    void onFieldsChanged() override;

protected:
    void lateUpdate() override;

private:
    void setFromPointer(const PointerEventData& e);
    float limited(float v) const;
    float value_ = 0.0f;
};

// A caption that opens a list of options; picking one sets the value.
class Dropdown : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Dropdown, Selectable)
public:
    std::vector<std::string> options;
    Ref<Text> captionText;    // shows the chosen option
    float itemHeight = 60.0f; // canvas units of each option of the open list
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    void setValue(int v); // clamped to the options; calls onValueChanged when it changes
    void setValueWithoutNotify(int v);
    bool isOpen() const { return static_cast<bool>(list_); }
    void show();
    void hide();
    void refreshShownValue();

    void onPointerClick(PointerEventData& e) override;
    static void describe(Describe<Dropdown>& d);

protected:
    void start() override { refreshShownValue(); }
    void onDisable() override;

private:
    int value_ = 0;
    Ref<GameObject> list_;
};

// A scrolled view of its content: dragging moves the content inside this object's rectangle
// (which clips it); centreOn brings a point of the content to the middle with an eased glide.
class ScrollRect : public Behaviour, public DragHandler {
    ENGINE_COMPONENT(ScrollRect, Behaviour)
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    std::vector<Ref<RectTransform>> focusPoints; // children of the content to centre on
    // Called with a focus point's index when a glide towards it has ended.
    UiEvent<int> onFocused;

    // 0..1 along each axis (0 = the start: left, top).
    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(const glm::vec2& p);
    // Glides so that the target's centre is in the middle of the view (clamped to the content's
    // ends) over `seconds` of unscaled time (0: at once).
    void centreOn(const RectTransform& target, float seconds = 0.35f);
    void centreOnFocus(int index, float seconds = 0.35f); // ignored outside the list
    bool isGliding() const { return glideTime_ < glideLength_; }
    void addFocusPoint(RectTransform& point) { focusPoints.emplace_back(&point); }
    // The focus point the last finished glide centred, or -1.
    int focusedIndex() const { return focused_; }

    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    static void describe(Describe<ScrollRect>& d);
    std::vector<std::string> validate() const override;

protected:
    void lateUpdate() override;

private:
    glm::vec2 clampOffset(glm::vec2 offset) const;
    glm::vec2 scrollRange() const; // canvas units the content can move
    float scale() const;
    glm::vec2 glideFrom_{0.0f}, glideTo_{0.0f};
    float glideTime_ = 0.0f, glideLength_ = 0.0f;
    int gliding_ = -1; // the focus point being glided to, or -1
    int focused_ = -1;
    void finishGlide();
};

// Registers every UI component type.
void registerUiComponents(ComponentRegistry& registry);

} // namespace engine
