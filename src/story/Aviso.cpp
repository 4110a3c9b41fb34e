// The tutorial notices.
#include "story/Aviso.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace game {

// Fades a text widget in and out by moving its colour a little each frame. Activar switches the
// widget's object on and starts the fade routine, which holds for holdSeconds and switches the
// object off at the end; Ocultar cuts this short, and HideAll does so for the notices of the
// scene.
engine::Color Aviso::towards(engine::Color c, engine::Color target, float rate) {
    // At rate 2 and a frame of 0.02 s the share is 0.04, so an alpha of 0.5 on its way to 1
    // becomes 0.52. The clamp makes a frame of 0.5 s or longer land on the target instead of
    // passing it.
    const float t = std::clamp(rate * engine::gameTime().deltaTime(), 0.0f, 1.0f);
    c.r += (target.r - c.r) * t;
    c.g += (target.g - c.g) * t;
    c.b += (target.b - c.b) * t;
    c.a += (target.a - c.a) * t;
    return c;
}

void Aviso::Activar() {
    engine::Text* t = texto.get();
    // The object's active flag doubles as the "already showing" mark, so each way a notice ends
    // must switch the object off or it could not be shown again.
    if (!t || t->gameObject().activeSelf()) return;
    t->gameObject().setActive(true);
    t->color = {0, 0, 0, 0};
    startRoutine(fade(texto, holdSeconds()));
}

void Aviso::Ocultar() {
    // A fade left running would go on changing the alpha set below.
    stopAllRoutines();
    if (engine::Text* t = texto.get()) {
        t->color.a = 0.0f;
        t->gameObject().setActive(false);
    }
}

void Aviso::HideAll() {
    for (Aviso* notice : engine::scenes().findAll<Aviso>(true))
        notice->Ocultar();
}

engine::Routine Aviso::fade(engine::Ref<engine::Text> text, float hold) {
    // Each step covers a share of what is left, so the colour nears its target ever more slowly;
    // the limits 0.9 and 0.1 end the loops. The reference is tested again after each wait, as the
    // widget may be gone by then.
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
    d.method(ENGINE_MEMBER(Ocultar)).doc("takes the notice off the screen at once");
}

} // namespace game
