// The wake-up warning.
#include "story/AvisoPsicopataDespierte.h"

#include "characters/VorhaskBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Localization.h"
#include "ui/MessageFade.h"

#include <fmt/format.h>

namespace game {

// Writes the butcher's sleep time into the translated warning and starts warn, which times its
// appearance and its fade. The object is switched on at once and kept unseen by alpha 0 alone.
// Without a butcher in the scene the number is the sleepTime already stored here.
void AvisoPsicopataDespierte::Activar() {
    engine::Text* t = texto.get();
    if (!t) return;
    t->gameObject().setActive(true);
    t->color.a = 0.0f;
    // The butcher's own sleep time when he is in the scene.
    if (const VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get())
        sleepTime = butcher->sleepTime;
    t->text = replaceFirstArgument(engine::Localization::translate("vorhask_wakeup_message"),
                                   fmt::format("{}", sleepTime));
    startRoutine(warn(texto));
}

// The routine runs on the notice itself, so Ocultar stops it at any stage. At rate 3 the alpha
// falls from 1 to 0.1 in roughly 0.8 s, which puts the end about 6.8 s after the call.
engine::Routine AvisoPsicopataDespierte::warn(engine::Ref<engine::Text> text) {
    co_await engine::wait(2.0f);
    if (text) text->color = {1, 1, 1, 1};
    co_await engine::wait(4.0f);
    while (text && text->color.a > 0.1f) {
        text->color = towards(text->color, {1, 1, 1, 0}, 3.0f);
        co_await engine::nextFrame();
    }
    if (text) text->gameObject().setActive(false);
}

void AvisoPsicopataDespierte::describe(engine::Describe<AvisoPsicopataDespierte>& d) {
    d.doc("the warning that the butcher wakes up soon");
    d.field(ENGINE_MEMBER(sleepTime)).state().unit("seconds").doc("the butcher's sleep time");
}

} // namespace game
