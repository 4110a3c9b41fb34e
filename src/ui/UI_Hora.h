// UI_Hora: the night label; each time it is shown it reads the current night, with the
// last-night remark on the game's last night.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class UI_Hora : public engine::Behaviour {
    ENGINE_COMPONENT(UI_Hora, engine::Behaviour)
public:
    engine::Ref<engine::Text> texto; // the text on this object (taken at creation when null)

    // "Night 2", or "Night 3 (Last night)" once the count has reached the game's nights.
    static std::string NightText();

    static void describe(engine::Describe<UI_Hora>& d);

protected:
    void awake() override;
    void onEnable() override;
};

} // namespace game
