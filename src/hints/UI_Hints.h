// UI_Hints: the display's hints button: a click, then the hints window.
#pragma once

#include "engine/core/Component.h"

namespace game {

class UI_Hints : public engine::Behaviour {
    ENGINE_COMPONENT(UI_Hints, engine::Behaviour)
public:
    void OnClick();

    static void describe(engine::Describe<UI_Hints>& d);
};

} // namespace game
