// BotonMenu: the in-game back-to-menu button; it loads the menu scene at once.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BotonMenu : public engine::Behaviour {
    ENGINE_COMPONENT(BotonMenu, engine::Behaviour)
public:
    void OnClick();
    static void describe(engine::Describe<BotonMenu>& d);

protected:
    void awake() override;
};

} // namespace game
