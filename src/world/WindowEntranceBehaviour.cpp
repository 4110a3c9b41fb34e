// WindowEntranceBehaviour: the climb in through the broken window.
#include "world/WindowEntranceBehaviour.h"

#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "world/Utileria.h"

namespace game {

void WindowEntranceBehaviour::accion_general() {
    Jugador* player = Jugador::find();
    if (!player) return;
    // A press while the climb runs (or once caught) would start the climb over from wherever
    // the camera is.
    const PlayerMovement* movement = PlayerMovement::instance.get();
    if (player->muerto || (movement && !movement->canControl)) return;
    ++usos;
    utileria::mostrar(window.get(), false);
    player->OnEnterFromWindow();
}

void WindowEntranceBehaviour::describe(engine::Describe<WindowEntranceBehaviour>& d) {
    d.doc("the climb in through a broken window");
    d.field(ENGINE_MEMBER(window)).doc("hidden when the entrance is used");
    d.field(ENGINE_MEMBER(usos)).state().doc("climbs so far");
}

} // namespace game
