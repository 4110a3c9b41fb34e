// UI_Configuracion: the in-game pause button.
#pragma once

#include "engine/core/Component.h"

namespace game {

class UI_Configuracion : public engine::Behaviour {
    ENGINE_COMPONENT(UI_Configuracion, engine::Behaviour)
public:
    void OnClick();
    static void describe(engine::Describe<UI_Configuracion>& d);

protected:
    void awake() override;
};

} // namespace game
