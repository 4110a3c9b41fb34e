// The message box.
#include "ui/CustomMessage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/data/Prefs.h"
#include "engine/ui/UiComponents.h"
#include "ui/MessageFade.h"

namespace game {

// Looks in the active scene at each call, and gives null instead of failing when no engine is
// running.
CustomMessage* CustomMessage::find() {
    engine::Engine* e = engine::Engine::tryGet();
    return e ? e->scenes().activeScene().findFirst<CustomMessage>(true) : nullptr;
}

// All the Show methods end here with text that is already translated. It sets up the widget, then
// hands the timing and the callback to the Desaparecer routine, whose handle is kept in fade_.
// Without a widget it returns early and done never runs.
void CustomMessage::show(const std::string& shown, bool diary, float seconds,
                         std::function<void()> done) {
    engine::Text* t = texto.get();
    SKIP_IF(t == nullptr, "the message box has no text widget");
    t->alignment = diary ? engine::TextAnchor::UpperLeft : engine::TextAnchor::MiddleCenter;
    t->text = shown;
    t->gameObject().setActive(true);
    // The new text starts out invisible, whatever opacity the last message left on the widget.
    t->color = engine::Color::clear();
    // Two routines must not drive the same widget. Stopping the old one also means its callback
    // does not run, so callers cannot count on onFinished.
    if (fade_) stopRoutine(fade_);
    fade_ = startRoutine(Desaparecer(texto, seconds, std::move(done)));
}

void CustomMessage::ShowMessage(std::string text, float seconds) {
    show(engine::Localization::translate(text), false, seconds, {});
}

// The text is translated first and the number put in afterwards, because the key has to be looked
// up unchanged. With 3, a translation such as "{0} left" becomes "3 left".
void CustomMessage::ShowMessage(std::string text, int replace, float seconds) {
    show(replaceFirstArgument(engine::Localization::translate(text), std::to_string(replace)),
         false, seconds, {});
}

void CustomMessage::ShowMessage(std::string text, std::string replace, float seconds) {
    show(replaceFirstArgument(engine::Localization::translate(text), replace), false, seconds, {});
}

// Polls the preferences on each update. The failure is taken, not just read, so one failure gives
// one message instead of restarting it every frame.
void CustomMessage::update() {
    // A player whose settings vanish at the next start should hear why, once.
    if (std::optional<std::string> why = engine::prefs().takeUnreportedFailure())
        ShowMessage("settings_not_saved", *why, 6.0f);
}

void CustomMessage::ShowDiaryMessage(std::string text, float seconds) {
    show(engine::Localization::translate(text), true, seconds, {});
}

void CustomMessage::ShowMessage(std::string text, float seconds, std::function<void()> onFinished) {
    show(engine::Localization::translate(text), false, seconds, std::move(onFinished));
}

void CustomMessage::ShowDiaryMessage(std::string text, float seconds,
                                     std::function<void()> onFinished) {
    show(engine::Localization::translate(text), true, seconds, std::move(onFinished));
}

void CustomMessage::describe(engine::Describe<CustomMessage>& d) {
    d.doc("the message box through which the game talks to the player");
    d.field(ENGINE_MEMBER(texto)).doc("the text widget");
    // ShowMessage is overloaded, so each entry names its signature to pick one. The overloads that
    // take a callback are not registered.
    d.method<void(std::string, float)>(ENGINE_MEMBER(ShowMessage))
        .doc("a translated line for that many seconds");
    d.method<void(std::string, int, float)>(ENGINE_MEMBER(ShowMessage))
        .doc("a translated line with each {0} replaced by the number");
    d.method<void(std::string, std::string, float)>(ENGINE_MEMBER(ShowMessage))
        .doc("a translated line with each {0} replaced by the text");
    d.method<void(std::string, float)>(ENGINE_MEMBER(ShowDiaryMessage))
        .doc("a translated diary page, aligned top left");
}

} // namespace game
