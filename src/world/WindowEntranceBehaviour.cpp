// WindowEntranceBehaviour: the climb in through the broken window.
#include "world/WindowEntranceBehaviour.h"

#include "player/Jugador.h"
#include "world/Utileria.h"

namespace game {

void WindowEntranceBehaviour::accion_general() {
    utileria::mostrar(window.get(), false);
    if (Jugador* player = Jugador::find()) player->OnEnterFromWindow();
}

void WindowEntranceBehaviour::describe(engine::Describe<WindowEntranceBehaviour>& d) {
    d.doc("the climb in through a broken window");
    d.field(ENGINE_MEMBER(window)).doc("hidden when the entrance is used");
}

} // namespace game
