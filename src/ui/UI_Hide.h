// UI_Hide: the quick-hide button; it hides the player at the quick-hide spot the player stands
// at, or brings the player out of it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Jugador;

class UI_Hide : public engine::Behaviour {
    ENGINE_COMPONENT(UI_Hide, engine::Behaviour)
public:
    engine::Ref<Jugador> player; // found at creation

    void OnClick();
    static void describe(engine::Describe<UI_Hide>& d);

protected:
    void awake() override;
};

} // namespace game
