// UI_Cuadro: the folder's difficulty pictures, one per difficulty; only the chosen one shows.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"

#include <vector>

namespace game {

class UI_Cuadro : public engine::Behaviour {
    ENGINE_COMPONENT(UI_Cuadro, engine::Behaviour)
public:
    std::vector<engine::Ref<engine::GameObject>> cuadrosDificultad; // index = difficulty
    engine::Ref<engine::Dropdown> dropdown;                         // the difficulty choice
    int currentDiff = 0;

    // Shows the picture of the dropdown's difficulty in place of the one shown.
    void ActivarCuadroSeleccionado();

    static void describe(engine::Describe<UI_Cuadro>& d);

protected:
    void awake() override;
};

} // namespace game
