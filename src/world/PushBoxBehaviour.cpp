// PushBoxBehaviour: the box pushed aside.
#include "world/PushBoxBehaviour.h"

#include "engine/tween/Tween.h"
#include "world/Utileria.h"

namespace game {

// The first use drops the blocker, marks the box as moved and starts the slide, and later calls
// return at once because the flag is set before the tween has run.
void PushBoxBehaviour::accion_general() {
    if (moved) return;
    if (engine::Collider* c = bricksCollider.get()) c->setEnabled(false);
    moved = true;
    accion = Accion::SinAccion;
    // The target is worked out from the current position: a box at x = 2 ends at x = 3.
    engine::tween::moveX(transform(), transform().position().x + pushDistance, pushTime)
        .setEase(easeType);
    utileria::sonarEn("slide_wood", transform().position());
    setEnabled(false);
}

void PushBoxBehaviour::describe(engine::Describe<PushBoxBehaviour>& d) {
    d.doc("a box pushed a metre aside, once");
    d.field(ENGINE_MEMBER(moved)).state().doc("pushed for good");
    d.field(ENGINE_MEMBER(easeType)).doc("easing of the push");
    d.field(ENGINE_MEMBER(bricksCollider)).doc("a blocker that goes when the box is pushed");
}

} // namespace game
