// The eyelid effect.
#include "player/Parpadeo.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "player/Jugador.h"
#include "ui/UI_Canvas.h"

namespace game {

void Parpadeo::awake() {
    if (!jugador) jugador = gameObject().scene().findFirst<Jugador>(true);
}

engine::RoutineHandle Parpadeo::Parpadeo2() {
    return startRoutine(blink());
}

engine::Routine Parpadeo::blink() {
    // Only a Ref to the overlay is kept across the wait: the heads-up display may be gone by the
    // time the eyelid has opened.
    engine::Ref<engine::GameObject> overlay;
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) overlay = ui->parpado;
    if (overlay) overlay->setActive(true);
    {
        engine::Animator* a = animator
                                  ? animator.get()
                                  : (overlay ? overlay->getComponent<engine::Animator>() : nullptr);
        if (a && a->hasState("Parpado2")) a->play("Parpado2", 0.0f);
    }
    co_await engine::wait(kDuration);
    if (overlay) overlay->setActive(false);
}

void Parpadeo::describe(engine::Describe<Parpadeo>& d) {
    d.doc("the eyelid effect of waking up");
    d.field(ENGINE_MEMBER(jugador)).doc("the player; found in the scene when not set");
    d.field(ENGINE_MEMBER(animator)).doc("plays \"Parpado2\"; null: the eyelid overlay's animator");
    d.method("Parpadeo2", &Self::startBlink).doc("opens the eyelid over about 5.3 s");
}

} // namespace game
