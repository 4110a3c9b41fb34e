// The ending cinematic.
#include "story/OnCompleteCameraAnimationEvents.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/data/Prefs.h"
#include "engine/tween/Tween.h"
#include "ui/SettingsController.h"
#include "ui/UI_Canvas.h"

namespace game {

// Plays out the ending in steps. The first enabling clears the stage and starts the music cue; the
// car, the butcher's entrance and his scream each have a method of their own, and OnEndAnimation
// puts up the end sign. From there the stored "rate" preference picks the way on: BackToMenu by
// timer when the key exists, the rating invitation when it does not. OnClickRateButton writes that
// key, which changes the path of later endings.
void OnCompleteCameraAnimationEvents::onEnable() {
    // Enabling the object again must not repeat the set-up: it would hide the butcher after
    // VorhaskAppears has shown him and start the cue over.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (vorhask) vorhask->gameObject().setActive(false);
    if (oldCar) oldCar->setActive(false);
    // The final camera's black screen was the cut: the escape is seen through it now, and the
    // end sign would sit under it.
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) UI_Canvas::setShown(ui->pantalla_negra, false);
    if (engine::AudioManager* a = engine::AudioManager::current()) a->playCue("Suspense_5");
}

void OnCompleteCameraAnimationEvents::OnPlayCar() {
    // The sound starts at once while the car's move waits 3 s, so the cue covers the time before
    // it drives off.
    if (engine::AudioManager* a = engine::AudioManager::current())
        a->playCue("car_complete", 0.75f);
    // The goal is fixed at the call, before the delay: 25 units against the car's forward
    // direction. A car at z = 10 with forward (0, 0, 1) ends at z = -15, leaving at 3 s and
    // arriving at 6 s.
    if (engine::Transform* car = startCar.get())
        engine::tween::move(*car, car->position() - car->forward() * 25.0f, 3.0f)
            .setEase(engine::Ease::InCubic)
            .setDelay(3.0f);
}

void OnCompleteCameraAnimationEvents::VorhaskAppears() {
    if (vorhask) vorhask->gameObject().setActive(true);
}

void OnCompleteCameraAnimationEvents::VorhaskScare() {
    // The scream is placed at the butcher, so without him there is neither clip nor sound.
    if (!vorhask) return;
    vorhask->crossFade("scare", 0.25f);
    if (engine::AudioManager* a = engine::AudioManager::current())
        a->playCueAt("vorhask_angry", vorhask->transform());
}

void OnCompleteCameraAnimationEvents::OnEndAnimation() {
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) UI_Canvas::setShown(ui->cartel_fin, true);
    signShown = true;
    // Only the key's presence matters, not its value. With it the menu loads 6 s after the sign;
    // without it the invitation comes after 4 s and no return to the menu is scheduled here.
    if (engine::prefs().hasKey("rate"))
        invoke("BackToMenu", 6.0f, [this] { BackToMenu(); });
    else
        invoke("ShowRatePrompt", 4.0f, [this] { ShowRatePrompt(); });
}

void OnCompleteCameraAnimationEvents::ShowRatePrompt() {
    if (rateMessage) rateMessage->setActive(true);
    if (buttons) buttons->setActive(true);
}

bool OnCompleteCameraAnimationEvents::RatePromptShown() const {
    // An unwired invitation counts as not shown.
    return rateMessage && rateMessage->activeSelf();
}

void OnCompleteCameraAnimationEvents::OnClickRateButton() {
    if (SettingsController* s = SettingsController::instance.get()) s->OnClickRate();
    // Stored even when no SettingsController was there to take the click, so the next ending goes
    // straight back to the menu. The click itself does not leave the scene.
    engine::prefs().setInt("rate", 1);
}

void OnCompleteCameraAnimationEvents::BackToMenu() {
    engine::scenes().loadScene("EscenaMenu");
}

void OnCompleteCameraAnimationEvents::describe(
    engine::Describe<OnCompleteCameraAnimationEvents>& d) {
    d.doc("the ending cinematic: escape by car, the end sign, the rating invitation");
    d.field(ENGINE_MEMBER(oldCar)).doc("the car that stays");
    d.field(ENGINE_MEMBER(startCar)).doc("the car that drives away");
    d.field(ENGINE_MEMBER(rateMessage)).doc("the invitation to rate the game");
    d.field(ENGINE_MEMBER(buttons)).doc("its buttons");
    d.field(ENGINE_MEMBER(vorhask)).doc("the butcher's animator in the ending");
    d.field(ENGINE_MEMBER(signShown)).state().doc("the end sign is up");
    d.method(ENGINE_MEMBER(OnPlayCar)).doc("the car drives away");
    d.method(ENGINE_MEMBER(VorhaskAppears));
    d.method(ENGINE_MEMBER(VorhaskScare));
    d.method(ENGINE_MEMBER(OnEndAnimation)).doc("the end sign, then the invitation or the menu");
    d.method(ENGINE_MEMBER(ShowRatePrompt));
    d.method(ENGINE_MEMBER(RatePromptShown)).doc("the invitation to rate is up");
    d.method(ENGINE_MEMBER(OnClickRateButton)).doc("opens the game's page; never asked again");
    d.method(ENGINE_MEMBER(BackToMenu)).doc("loads the menu");
}

} // namespace game
