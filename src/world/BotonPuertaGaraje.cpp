// BotonPuertaGaraje: pressing the garage button.
#include "world/BotonPuertaGaraje.h"

#include "engine/tween/Tween.h"
#include "player/Jugador.h"
#include "world/Cerraduras.h"

namespace game {

using State = ContainerBehaviour::containerState;

// Recomputes the offered action from the door's state. accion_general reads the same field, so a
// press during the door's movement has no effect.
void BotonPuertaGaraje::MyUpdate() {
    // Nothing to press for without the door it drives, nor while that door moves.
    const ContainerBehaviour* d = door.get();
    accion = d && !d->moving() ? Accion::Agarrar : Accion::SinAccion;
}

void BotonPuertaGaraje::accion_general() {
    const ContainerBehaviour* d = door.get();
    if (!d || accion == Accion::SinAccion) return;
    // A missing mechanism counts as neither rope nor pulley placed, which leaves a plain door
    // button.
    const InteraccionCuerdaMecanismoJaula* m = mecanismo.get();
    const bool cuerdaColocada = m && m->cuerdaColocada;
    const bool poleaColocada = m && m->poleaColocada;
    // An open door closes unless the pulley is placed. A closed one is blocked by a rope without
    // its pulley, starts the cutscene with the pulley, and otherwise just opens. Any other state
    // ignores the press.
    if (d->state == State::OPENED) {
        if (poleaColocada) return cerraduras::mensaje("message_garagedoor_used", 6.0f);
        startRoutine(InteractWithDoor(false));
    } else if (d->state == State::CLOSED) {
        if (cuerdaColocada && !poleaColocada)
            return cerraduras::mensaje("message_garagedoor_blocked", 6.0f);
        startRoutine(InteractWithDoor(poleaColocada));
    }
}

engine::Routine BotonPuertaGaraje::InteractWithDoor(bool cutscene) {
    // Withdrawn at once, so a second press in the same moment finds no action to run.
    accion = Accion::SinAccion;
    // The routine keeps its own reference to the door across the wait below.
    const engine::Ref<ContainerBehaviour> garage = door;
    if (cutscene && garage) garage->state = State::OPENING; // nothing else may move it now
    cerraduras::sonar("push_button", transform());
    // Only the push inwards is awaited; the door or cage reacts after 0.2 s, while the button is
    // still sliding back. Both targets are fixed local z values, so repeated presses cannot make
    // it drift.
    co_await engine::tween::localMoveZ(transform(), -0.02f, 0.2f);
    engine::tween::localMoveZ(transform(), -0.045f, 0.15f);
    // The cutscene path opens the cage through the mechanism and completes the puzzle; the plain
    // path only works the door.
    if (cutscene) {
        if (Jugador* player = Jugador::find()) player->PlayCageAnimation();
        // The garage door going up pulls the rope that opens the cage, while the camera looks.
        if (InteraccionCuerdaMecanismoJaula* m = mecanismo.get()) m->AbrirJaula();
        cerraduras::completar(PUZZLE_TYPE::ABRIR_JAULA);
    } else if (ContainerBehaviour* d = garage.get()) {
        d->accion_comun_con_enemigo(true, false);
    }
}

void BotonPuertaGaraje::describe(engine::Describe<BotonPuertaGaraje>& d) {
    d.doc("the garage door's push button; with the pulley in place it opens the cage");
    d.field(ENGINE_MEMBER(door)).doc("the garage door");
    d.field(ENGINE_MEMBER(mecanismo)).doc("the cage's rope-and-pulley mechanism");
    d.field(ENGINE_MEMBER(rebeccaCinematica)).doc("the girl's cinematic object");
}

} // namespace game
