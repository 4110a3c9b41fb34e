// BotonMenu: the in-game back-to-menu button; it loads the menu scene at once.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BotonMenu : public engine::Behaviour {
    ENGINE_COMPONENT(BotonMenu, engine::Behaviour)
public:
    void OnClick();
    void methods(engine::MethodRegistry& m) override;

protected:
    void awake() override;
};

} // namespace game
