// Hint_WidgetBehaviour: folding an entry open and shut.
#include "hints/Hint_WidgetBehaviour.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"

#include <algorithm>

namespace game {

// Folds an entry between a shut and an open height, at once or over time. A header tap goes to the
// virtual OnSwitchState, where the derived entry decides, and comes back through fold or
// setOpenAtOnce. A timed fold runs two routines side by side: tween moves the height and the icon,
// while folding switches the content and settles widgetState. The derived class has to set
// totalOpenedSize before the first opening.
void Hint_WidgetBehaviour::awake() {
    if (auto* header = getComponent<engine::Button>())
        header->onClick.addListener([this] { OnSwitchState(); });
}

void Hint_WidgetBehaviour::playUi(std::string_view cue) {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->playCue(cue);
}

// Without a RectTransform the height reads as 0 and setHeight does nothing.
float Hint_WidgetBehaviour::height() const {
    const auto* rect = getComponent<engine::RectTransform>();
    return rect ? rect->sizeDelta.y : 0.0f;
}

void Hint_WidgetBehaviour::setHeight(float h) {
    if (auto* rect = getComponent<engine::RectTransform>()) rect->sizeDelta.y = h;
}

void Hint_WidgetBehaviour::showIcon(bool open) {
    if (engine::GameObject* icon = openCloseIcon.get())
        if (auto* image = icon->getComponent<engine::Image>())
            image->icon = open ? openedIcon : closedIcon;
}

void Hint_WidgetBehaviour::setOpenAtOnce(bool open) {
    // Running routines are stopped first, or a fold under way would go on changing the height and
    // the state set here.
    stopAllRoutines();
    showIcon(open);
    setHeight(open ? totalOpenedSize : closedSize);
    widgetState = open ? WidgetState::OPENED : WidgetState::CLOSED;
    if (dataContainer) dataContainer->setActive(open);
}

void Hint_WidgetBehaviour::onDisable() {
    // A fold cut short by the window closing ends where it was going.
    if (widgetState == WidgetState::OPENNING) setOpenAtOnce(true);
    // Both tests cannot apply in one call, since the first leaves the state at OPENED. A state
    // left halfway would make the derived entries ignore header taps.
    if (widgetState == WidgetState::CLOSING) setOpenAtOnce(false);
}

void Hint_WidgetBehaviour::fold(bool open) {
    // An entry that is not active in the scene gets the end state directly, without sound or
    // routines.
    if (!gameObject().activeInHierarchy()) {
        setOpenAtOnce(open);
        return;
    }
    // Stopping the old fold lets a new one start from the height reached: an opening from 60 to
    // 220 halted at 140 shuts from 140 to 60, over the full duration.
    stopAllRoutines();
    widgetState = open ? WidgetState::OPENNING : WidgetState::CLOSING;
    showIcon(open);
    playUi("UI_hints_item");
    const float fromZ = openCloseIcon ? openCloseIcon->transform().localEulerAngles().z : 0.0f;
    startRoutine(tween(height(), open ? totalOpenedSize : closedSize, fromZ,
                       open ? openedEulerZ : closedEulerZ));
    startRoutine(folding(open));
}

// The content is switched halfway through. With a tweenDuration of 0.4 that is after 0.2 s, and
// the state settles after 0.4 s.
engine::Routine Hint_WidgetBehaviour::folding(bool open) {
    co_await engine::waitRealtime(tweenDuration * 0.5f);
    if (dataContainer) dataContainer->setActive(open);
    co_await engine::waitRealtime(tweenDuration * 0.5f);
    widgetState = open ? WidgetState::OPENED : WidgetState::CLOSED;
}

engine::Routine Hint_WidgetBehaviour::tween(float fromHeight, float toHeight, float fromZ,
                                            float toZ) {
    float t = 0.0f;
    while (t < tweenDuration) {
        // For a fold from 60 to 220 over 0.4 s, t = 0.1 gives k = 0.25 and a height of 100.
        const float k = tweenDuration > 0.0f ? std::min(t / tweenDuration, 1.0f) : 1.0f;
        setHeight(fromHeight + (toHeight - fromHeight) * k);
        if (engine::GameObject* icon = openCloseIcon.get())
            icon->transform().setLocalEulerAngles({0.0f, 0.0f, fromZ + (toZ - fromZ) * k});
        co_await engine::nextFrame();
        // Unscaled time matches the real-time waits in folding, so both routines keep step even
        // when game time is slowed or stopped.
        t += engine::gameTime().unscaledDeltaTime();
    }
    // The loop ends without drawing k = 1, so the exact end values are set here. With a duration
    // of 0 the loop is skipped and this is the whole move.
    setHeight(toHeight);
    if (engine::GameObject* icon = openCloseIcon.get())
        icon->transform().setLocalEulerAngles({0.0f, 0.0f, toZ});
}

// Of these fields only widgetState and totalOpenedSize change while running; the sizes, angles and
// icons are settings.
void Hint_WidgetBehaviour::describe(engine::Describe<Hint_WidgetBehaviour>& d) {
    d.doc("an entry of the hints window that folds open and shut");
    d.field(ENGINE_MEMBER(widgetState)).state().doc("open, shut, or moving between them");
    d.field(ENGINE_MEMBER(openCloseIcon)).doc("the icon turned by the fold");
    d.field(ENGINE_MEMBER(openedEulerZ)).unit("deg").doc("the icon's turn when open");
    d.field(ENGINE_MEMBER(closedEulerZ)).unit("deg").doc("the icon's turn when shut");
    d.field(ENGINE_MEMBER(openedIcon)).doc("the icon's picture when open");
    d.field(ENGINE_MEMBER(closedIcon)).doc("the icon's picture when shut");
    d.field(ENGINE_MEMBER(tweenDuration)).unit("s").range(0.0f, 5.0f).doc("a fold's length");
    d.field(ENGINE_MEMBER(openedSize)).doc("the height when open, before the rows");
    d.field(ENGINE_MEMBER(closedSize)).doc("the height when shut");
    d.field(ENGINE_MEMBER(itemSize)).doc("the height each row adds when open");
    d.field(ENGINE_MEMBER(totalOpenedSize)).state().doc("the open height with the rows");
    d.field(ENGINE_MEMBER(dataContainer)).doc("the part shown only while open");
    d.field(ENGINE_MEMBER(title)).doc("the entry's title");
    d.field(ENGINE_MEMBER(itemLocationsContainer)).doc("where the rows are made");
    d.method(ENGINE_MEMBER(OnSwitchState)).doc("the header tapped");
}

} // namespace game
