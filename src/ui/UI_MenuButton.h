// UI_MenuButton: a menu button that carries a command word. Pressed, it clicks, dips by
// (10, 5) x pressForce for 0.1 s and, back at rest, sends its word to the dispatcher.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>

#include <string>

namespace game {

class UI_MenuButton : public engine::Behaviour {
    ENGINE_COMPONENT(UI_MenuButton, engine::Behaviour)
public:
    std::string action; // the command word
    float pressForce = 1.0f;
    bool doAnimation = true;

    void OnPressed();
    void OnClicked(); // sends the word

    static void describe(engine::Describe<UI_MenuButton>& d);

protected:
    void awake() override;
    void onEnable() override;

private:
    glm::vec2 rest_{0.0f};
    bool restTaken_ = false;
    engine::Tween press_;
};

} // namespace game
