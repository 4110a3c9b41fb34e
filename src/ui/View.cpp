// The fading panel.
#include "ui/View.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameSceneController.h"

namespace game {

namespace {

// Panels still animate in the pause window, where game time stands still.
bool pausedByPlayer() {
    // Without a scene controller this gives false, so fades then run on game time. The tweens read
    // the answer once, while they are being built.
    const GameSceneController* g = GameSceneController::instance.get();
    return g && g->paused;
}

} // namespace

// Looked up afresh at each call, and null when the object has no CanvasGroup; ShowAsync and
// HideAsync then end without doing anything.
engine::CanvasGroup* View::group() const {
    return getComponent<engine::CanvasGroup>();
}

void View::awake() {
    transform().setLocalScale(glm::vec3(1.0f));
}

void View::start() {
    // A panel already marked visible is left as it is; any other starts at opacity 0 and switched
    // off.
    if (visible) return;
    if (engine::CanvasGroup* g = group()) g->alpha = 0.0f;
    if (logEnabled) engine::Log::info("DESACTIVAR {}", gameObject().name());
    gameObject().setActive(false);
}

// Both flags are needed. ShowAsync sets blocksRaycasts when the fade starts and interactable only
// after it, so a panel shown again after a hide answers false until its fade-in is over.
bool View::Interactable() const {
    const engine::CanvasGroup* g = group();
    return g && g->interactable && g->blocksRaycasts;
}

engine::Tween View::ShowTween(float duration) {
    if (logEnabled) engine::Log::info("ACTIVAR {}", gameObject().name());
    // The object goes on before the tween is built, since a finished hide has left it inactive.
    gameObject().setActive(true);
    const engine::Ref<engine::CanvasGroup> g(group());
    // The fade runs from the alpha the group has now to 1, over the whole duration however short
    // the way. Both lambdas test the Ref before they touch the group.
    return engine::tween::floatTo(
               engine::Ref<engine::Object>(group()), [g] { return g ? g->alpha : 0.0f; },
               [g](float a) {
                   if (g) g->alpha = a;
               },
               1.0f, duration)
        .setEase(engine::Ease::Linear)
        .setUnscaled(pausedByPlayer());
}

// Mirrors ShowTween with 0 as the target: a show cut off at alpha 0.6 fades from 0.6 to 0 in the
// full duration. Switching the object off is left to HideAsync, after the fade.
engine::Tween View::HideTween(float duration) {
    const engine::Ref<engine::CanvasGroup> g(group());
    return engine::tween::floatTo(
               engine::Ref<engine::Object>(group()), [g] { return g ? g->alpha : 0.0f; },
               [g](float a) {
                   if (g) g->alpha = a;
               },
               0.0f, duration)
        .setEase(engine::Ease::Linear)
        .setUnscaled(pausedByPlayer());
}

void View::Show() {
    // A hidden panel is switched off; its routine needs it on (at opacity 0 it shows nothing).
    if (!visible) gameObject().setActive(true);
    startRoutine(ShowAsync(showTimeSeconds));
}

engine::Routine View::ShowAsync(float showSeconds) {
    // Because visible is set before the first wait, a second show during the fade ends here at
    // once.
    if (visible || !group()) co_return;
    if (logEnabled) engine::Log::info("Show View {}", gameObject().name());
    visible = true;
    // An active fade at this point belongs to a hide. It is waited out so that two tweens never
    // write alpha together; visible is already true, which tells that hide not to switch the panel
    // off.
    if (fade_.isActive()) {
        const engine::Tween running = fade_;
        co_await running;
        running.kill();
    }
    engine::CanvasGroup* g = group();
    g->blocksRaycasts = true;
    fade_ = ShowTween(showSeconds);
    ++shownCount;
    OnShow.invoke();
    // The wait is on a local copy, because another show or hide may put a new tween into fade_
    // meanwhile.
    const engine::Tween mine = fade_;
    co_await mine;
    // A hide begun during the fade has cleared visible, and input must then stay off.
    if (visible)
        if (engine::CanvasGroup* after = group()) after->interactable = true;
}

engine::Routine View::HideAsync(float hideSeconds) {
    if (!visible || !group()) co_return;
    if (logEnabled) engine::Log::info("Hide View {}", gameObject().name());
    visible = false;
    // The show's fade is stopped where it stands, so that HideTween starts from that alpha with no
    // rival tween.
    fade_.kill();
    DoHighLight(highLightRectTransform, false);
    engine::CanvasGroup* g = group();
    // Input is refused from the start of the fade-out, not from its end.
    g->interactable = false;
    g->blocksRaycasts = false;
    fade_ = HideTween(hideSeconds);
    const engine::Tween mine = fade_;
    co_await mine;
    // Skipped when a show came in during the fade. Show, hide, then show again before the hide
    // ends leaves shownCount at 2 and hiddenCount at 0, with the panel still on.
    if (!visible) {
        ++hiddenCount;
        OnHide.invoke();
        gameObject().setActive(false);
    }
}

void View::DoHighLight(const engine::Ref<engine::RectTransform>& rect, bool on) {
    engine::RectTransform* r = rect.get();
    if (!r) return;
    // The old pulse is stopped and the scale put back to 1 before anything else; a new pulse
    // started from a half-grown part would swing between the wrong sizes.
    pulse_.kill();
    r->transform().setLocalScale(glm::vec3(1.0f));
    if (!on) return;
    // Endless yoyo: 1 s up to 1.2, 1 s back to 1, until DoHighLight is called again.
    pulse_ = engine::tween::scale(r->transform(), glm::vec3(1.2f), 1.0f)
                 .setEase(engine::Ease::OutElastic)
                 .setLoops(-1, engine::LoopType::Yoyo);
}

void View::describe(engine::Describe<View>& d) {
    d.doc("a panel that fades in and out through its CanvasGroup");
    d.field(ENGINE_MEMBER(showTimeSeconds))
        .unit("seconds")
        .range(0, std::nullopt)
        .doc("fade-in time of Show");
    d.field(ENGINE_MEMBER(hideTimeSeconds))
        .unit("seconds")
        .range(0, std::nullopt)
        .doc("fade-out time of Hide");
    d.field(ENGINE_MEMBER(highLightRectTransform)).doc("the part that pulses when highlighted");
    d.field(ENGINE_MEMBER(logEnabled)).doc("writes the panel's transitions to the log");
    d.field(ENGINE_MEMBER(visible)).state().doc("shown or being shown");
    d.field(ENGINE_MEMBER(shownCount)).state().doc("OnShow raised so far");
    d.field(ENGINE_MEMBER(hiddenCount)).state().doc("OnHide raised so far");
    d.field(ENGINE_MEMBER(OnShow)).doc("calls made when a show starts");
    d.field(ENGINE_MEMBER(OnHide)).doc("calls made when a hide has finished");
    d.method(ENGINE_MEMBER(Show)).doc("fades the panel in");
    d.method(ENGINE_MEMBER(Hide)).doc("fades the panel out, then switches it off");
    d.method(ENGINE_MEMBER(SetHighLight)).doc("pulses the highlighted part (true) or stops");
    d.method(ENGINE_MEMBER(Interactable)).doc("the panel takes input");
}

} // namespace game
