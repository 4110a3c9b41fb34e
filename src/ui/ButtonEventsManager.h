// ButtonEventsManager: the menu's command dispatcher. Menu buttons carry a command word
// ("jugar", "opciones", ...) and send it here; the word, matched without regard to case, runs
// the menu controller's operation. It lives from the start-up scene on and survives every load.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class ButtonEventsManager : public engine::Behaviour {
    ENGINE_COMPONENT(ButtonEventsManager, engine::Behaviour)
public:
    static inline engine::Ref<ButtonEventsManager> instance;

    // Runs the command on the current scene's menu; false when the word is not a command or
    // no menu is there (logged).
    bool OnClickedMenuButton(const std::string& key);

    // Through the run's dispatcher; a scene opened directly has none and is run the same way.
    static bool Send(const std::string& key);

    static void describe(engine::Describe<ButtonEventsManager>& d);

private:
    static bool Dispatch(const std::string& key);

protected:
    void awake() override;
};

} // namespace game
