// The subtitle box.
#include "ui/SubtitleMessage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/ui/UiComponents.h"
#include "ui/DesktopSettings.h"
#include "ui/MessageFade.h"

#include <algorithm>
#include <cmath>

namespace game {

// Shows spoken lines in one text widget, with routines doing the fading and the waiting. The
// immediate ShowMessage sets up the translated text and starts its fade; the delayed one clears
// the screen, waits in ShowWithDelay and then goes through the immediate one. fade_ and delayed_
// keep the running routines so that a later call can stop them.
SubtitleMessage* SubtitleMessage::find() {
    engine::Engine* e = engine::Engine::tryGet();
    return e ? e->scenes().activeScene().findFirst<SubtitleMessage>(true) : nullptr;
}

void SubtitleMessage::ShowMessage(std::string text, float seconds) {
    engine::Text* t = texto.get();
    SKIP_IF(t == nullptr, "the subtitle box has no text widget");
    if (!DesktopSettings::subtitles()) return; // the player switched subtitles off
    // The size the player chose, of the size the scene gave the box.
    if (designedSize_ == 0) designedSize_ = t->fontSize;
    // Always scaled from the designed size, so repeated lines do not shrink or grow step by step:
    // 40 at a scale of 0.5 gives 20 every time. The size never falls below 1.
    t->fontSize = std::max(
        1, static_cast<int>(std::lround(designedSize_ * DesktopSettings::subtitleScale())));
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->text = engine::Localization::translate(text);
    t->gameObject().setActive(true);
    // Cleared before the fade starts, so the new text does not flash up in the old line's colour.
    t->color = engine::Color::clear();
    if (fade_) stopRoutine(fade_);
    fade_ = startRoutine(Desaparecer(texto, seconds, {}));
}

void SubtitleMessage::ShowMessage(std::string text, float seconds, float delaySeconds) {
    if (fade_) stopRoutine(fade_);
    if (delayed_) stopRoutine(delayed_);
    // Emptied because no new fade starts below when the text is hidden, and a stopped routine's
    // handle should not linger.
    fade_ = {};
    // The line on screen leaves now rather than standing still for the whole delay.
    if (engine::Text* t = texto.get(); t && t->gameObject().activeSelf())
        fade_ = startRoutine(FadeOut(texto));
    delayed_ = startRoutine(ShowWithDelay(std::move(text), seconds, delaySeconds));
}

// The text is held by value, as the routine outlives the call that started it. The subtitles
// switch and scale are read when the wait ends, so a change made meanwhile counts.
engine::Routine SubtitleMessage::ShowWithDelay(std::string text, float seconds,
                                               float delaySeconds) {
    co_await engine::wait(delaySeconds);
    ShowMessage(std::move(text), seconds);
}

void SubtitleMessage::describe(engine::Describe<SubtitleMessage>& d) {
    d.doc("the subtitle box for spoken lines");
    d.field(ENGINE_MEMBER(texto)).doc("the text widget");
    d.method<void(std::string, float)>(ENGINE_MEMBER(ShowMessage))
        .doc("a translated line at once, for that many seconds");
    d.method<void(std::string, float, float)>(ENGINE_MEMBER(ShowMessage))
        .doc("a translated line after a delay in seconds, replacing any other");
}

} // namespace game
