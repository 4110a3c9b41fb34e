// The tutorial notices.
#include "story/Aviso.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Localization.h"
#include "ui/MessageFade.h"

#include <algorithm>

#include <fmt/format.h>

namespace game {

namespace {

engine::Color towards(engine::Color c, engine::Color target, float rate) {
    const float t = std::clamp(rate * engine::gameTime().deltaTime(), 0.0f, 1.0f);
    c.r += (target.r - c.r) * t;
    c.g += (target.g - c.g) * t;
    c.b += (target.b - c.b) * t;
    c.a += (target.a - c.a) * t;
    return c;
}

} // namespace

void Aviso::Activar() {
    engine::Text* t = texto.get();
    if (!t || t->gameObject().activeSelf()) return;
    t->gameObject().setActive(true);
    t->color = {0, 0, 0, 0};
    startRoutine(fade(texto, holdSeconds()));
}

engine::Routine Aviso::fade(engine::Ref<engine::Text> text, float hold) {
    while (text && text->color.a < 0.9f) {
        text->color = towards(text->color, {1, 1, 1, 1}, 2.0f);
        co_await engine::nextFrame();
    }
    co_await engine::wait(hold);
    while (text && text->color.a > 0.1f) {
        text->color = towards(text->color, {1, 1, 1, 0}, 2.0f);
        co_await engine::nextFrame();
    }
    if (text) text->gameObject().setActive(false);
}

void Aviso::describe(engine::Describe<Aviso>& d) {
    d.doc("a tutorial notice: fades in, holds, fades out");
    d.field(ENGINE_MEMBER(texto)).doc("its text widget");
    d.method(ENGINE_MEMBER(Activar)).doc("shows the notice, unless it shows already");
}

void AvisoPsicopataDespierte::Activar() {
    engine::Text* t = texto.get();
    if (!t) return;
    t->gameObject().setActive(true);
    t->color.a = 0.0f;
    t->text = replaceFirstArgument(engine::Localization::translate("vorhask_wakeup_message"),
                                   fmt::format("{}", sleepTime));
    startRoutine(warn(texto));
}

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
