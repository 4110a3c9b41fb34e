// The menu button.
#include "ui/UI_MenuButton.h"

#include "engine/audio/AudioManager.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Widgets.h"
#include "ui/ButtonEventsManager.h"

namespace game {

// Sends a command word when pressed, after a short dip if doAnimation is on. The first enabling
// records the resting place, each dip is measured from it, and the end of the tween restores it
// before the word goes out.
void UI_MenuButton::awake() {
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { OnPressed(); });
}

void UI_MenuButton::onEnable() {
    // Taken once, since a later enabling could find the button still dipped and record that as its
    // rest.
    if (restTaken_) return;
    if (auto* r = getComponent<engine::RectTransform>()) rest_ = r->anchoredPosition;
    restTaken_ = true;
}

void UI_MenuButton::OnPressed() {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->playCue("UI_click");
    auto* r = getComponent<engine::RectTransform>();
    if (!doAnimation || !r) {
        OnClicked();
        return;
    }
    // A press during a dip replaces the running tween, so two never write the same position.
    press_.kill();
    const engine::Ref<engine::RectTransform> rect(r);
    const glm::vec2 rest = rest_;
    // A pressForce of 2 moves the button by (20, 10) at the deepest point.
    const glm::vec2 dipped = rest + glm::vec2(10.0f, 5.0f) * pressForce;
    const engine::Ref<UI_MenuButton> self(this);
    // t runs from 0 to 1 in 0.1 s. Unscaled time lets the dip end, and the word be sent, even
    // while game time stands still.
    press_ = engine::tween::floatTo(
                 engine::Ref<engine::Object>(r), [] { return 0.0f; },
                 [rect, rest, dipped](float t) {
                     if (rect) rect->anchoredPosition = rest + (dipped - rest) * t;
                 },
                 1.0f, 0.1f)
                 .setEase(engine::Ease::Linear)
                 .setUnscaled()
                 .onComplete([rect, rest, self] {
                     if (rect) rect->anchoredPosition = rest;
                     // Sent last and through a checked reference, as the button may be gone by the
                     // time the tween ends.
                     if (self) self->OnClicked();
                 });
}

void UI_MenuButton::OnClicked() {
    ButtonEventsManager::Send(action);
}

void UI_MenuButton::describe(engine::Describe<UI_MenuButton>& d) {
    d.doc("a menu button carrying a command word for the dispatcher");
    d.field(ENGINE_MEMBER(action)).doc("the command word it sends");
    d.field(ENGINE_MEMBER(pressForce)).range(0, std::nullopt).doc("how far the press dips it");
    d.field(ENGINE_MEMBER(doAnimation)).doc("dips before sending; off sends at once");
    d.method(ENGINE_MEMBER(OnPressed)).doc("the button was pressed");
    d.method(ENGINE_MEMBER(OnClicked)).doc("sends the command word");
}

} // namespace game
