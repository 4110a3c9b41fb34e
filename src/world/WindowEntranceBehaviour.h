// WindowEntranceBehaviour: the climb-in through a broken window. It shows once the window is
// broken; using it hides the window's leftovers and starts the player's scripted climb, at the
// end of which the house counts as entered.
#pragma once

#include "engine/core/GameObject.h"
#include "world/Elemento.h"

namespace game {

class WindowEntranceBehaviour : public Elemento {
    ENGINE_COMPONENT(WindowEntranceBehaviour, Elemento)
public:
    engine::Ref<engine::GameObject> window; // hidden when the entrance is used
    int usos = 0;                           // climbs so far

    void accion_general() override;

    static void describe(engine::Describe<WindowEntranceBehaviour>& d);
};

} // namespace game
