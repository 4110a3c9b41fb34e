// KeyBindingButton: one row of the key list. Clicked (or activated from the keyboard or the
// gamepad) it waits for the next key and binds it to its action; Escape keeps the old key.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiComponents.h"

#include <cstdint>
#include <string>

namespace game {

class KeyBindingButton : public engine::Behaviour {
    ENGINE_COMPONENT(KeyBindingButton, engine::Behaviour)
public:
    std::string action; // DesktopSettings' action name
    engine::Ref<engine::Text> label;
    bool waiting = false; // the next key goes to the action

    void StartListening();
    // Binds the key (by DesktopSettings' name, "E"); false for an unknown name.
    bool Bind(const std::string& keyName);
    void Refresh(); // shows the key in force

    static void describe(engine::Describe<KeyBindingButton>& d);

protected:
    void awake() override;
    void start() override { Refresh(); }
    void update() override;

private:
    std::int64_t listenFrom_ = 0; // the first frame whose keys count
};

} // namespace game
