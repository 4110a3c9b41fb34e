// Hint_WidgetBehaviour: what the two kinds of entry of the hints window share: a header that
// folds the entry open and shut, an animated height and a turning open/close icon. Folding runs
// on real time, so it moves while the game is paused under the window. An entry whose object is
// switched off mid-fold lands at once where the fold was going.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Icons.h"
#include "engine/ui/UiComponents.h"

#include <string_view>

namespace game {

ENGINE_ENUM(WidgetState, OPENED = 0, OPENNING = 1, CLOSING = 2, CLOSED = 3)

class Hint_WidgetBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(Hint_WidgetBehaviour, engine::Behaviour)
public:
    WidgetState widgetState = WidgetState::CLOSED;
    engine::Ref<engine::GameObject> openCloseIcon;
    float openedEulerZ = 0.0f;  // degrees, whole
    float closedEulerZ = 90.0f; // degrees, whole
    // The icon's picture open and shut: the display draws pictures upright, so the turn alone
    // would not show.
    engine::Icon openedIcon = engine::Icon::ArrowDown;
    engine::Icon closedIcon = engine::Icon::ArrowRight;
    float tweenDuration = 0.15f; // seconds of real time
    float openedSize = 200.0f;   // layout units
    float closedSize = 65.0f;
    float itemSize = 40.0f; // the height each row adds when open
    float totalOpenedSize = 0.0f;
    engine::Ref<engine::GameObject> dataContainer; // shown only while open
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> itemLocationsContainer; // the rows' parent

    // The header tapped.
    virtual void OnSwitchState() = 0;
    float height() const;
    // The window's interface sounds ("UI_positive", "UI_switch", ...).
    static void playUi(std::string_view cue);

    static void describe(engine::Describe<Hint_WidgetBehaviour>& d);

protected:
    void awake() override;
    void onDisable() override;
    // The fold without animation (no icon turn).
    void setOpenAtOnce(bool open);
    // The animated fold: state, sound, icon, height, then the contents at half time.
    void fold(bool open);
    void setHeight(float h);
    void showIcon(bool open);

private:
    engine::Routine folding(bool open);
    engine::Routine tween(float fromHeight, float toHeight, float fromZ, float toZ);
};

} // namespace game
