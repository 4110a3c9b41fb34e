// UI_Configuracion: the in-game pause button.
#pragma once

#include "engine/core/Component.h"

namespace game {

class UI_Configuracion : public engine::Behaviour {
    ENGINE_COMPONENT(UI_Configuracion, engine::Behaviour)
public:
    void OnClick();
    void methods(engine::MethodRegistry& m) override;

protected:
    void awake() override;
};

} // namespace game
