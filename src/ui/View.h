// View: a screen panel that fades in and out through its CanvasGroup. Show and Hide can be
// awaited; a hide during a show fades out from where the show got to, and a show during a hide
// waits for that fade to end first, so the panel never flickers between two fades. Hidden, the
// panel is inactive and takes no input; a highlighted part of it can pulse to draw attention.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiEvent.h"

namespace game {

class View : public engine::Behaviour {
    ENGINE_COMPONENT(View, engine::Behaviour)
public:
    float showTimeSeconds = 0.2f;
    float hideTimeSeconds = 0.2f;
    engine::Ref<engine::RectTransform> highLightRectTransform;
    bool logEnabled = false;
    bool visible = false; // shown or being shown
    int shownCount = 0;   // OnShow raised so far
    int hiddenCount = 0;  // OnHide raised so far
    engine::UiEvent<> OnShow;
    engine::UiEvent<> OnHide;

    void Show();
    void Hide() { startRoutine(HideAsync(hideTimeSeconds)); }
    // Awaitable: ends when the fade ends (at once when already shown or hidden).
    engine::Routine ShowAsync(float showSeconds);
    engine::Routine HideAsync(float hideSeconds);
    void SetHighLight(bool on) { DoHighLight(highLightRectTransform, on); }
    bool Interactable() const;

    static void describe(engine::Describe<View>& d);

protected:
    void awake() override;
    void start() override;
    virtual engine::Tween ShowTween(float duration);
    virtual engine::Tween HideTween(float duration);
    virtual void DoHighLight(const engine::Ref<engine::RectTransform>& rect, bool on);

private:
    engine::CanvasGroup* group() const;
    engine::Tween fade_;
    engine::Tween pulse_;
};

} // namespace game
