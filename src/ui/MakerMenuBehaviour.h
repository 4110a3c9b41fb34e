// MakerMenuBehaviour: draws attention to the menu's button of the studio's other games on
// every visit until that button has been pressed once ("maker_page" stored).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class MakerMenuBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(MakerMenuBehaviour, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> item; // the highlight

    void ShowItem();
    void OnClickMaker();

    static void describe(engine::Describe<MakerMenuBehaviour>& d);

protected:
    void start() override;
};

} // namespace game
