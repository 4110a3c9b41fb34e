// MenuNavigation: the menu without a pointer. The arrows (or the d-pad and the left stick) move
// a highlight between the controls of the panel on top, Enter or Space (the gamepad's A)
// presses the highlighted one, left and right move a slider or a difficulty, and Escape (B)
// closes the panel on top. The highlight shows only while the keyboard or gamepad is in use.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"

#include <glm/vec2.hpp>

#include <vector>

namespace game {

class MenuNavigation : public engine::Behaviour {
    ENGINE_COMPONENT(MenuNavigation, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> root;  // the controls of the title screen
    engine::Ref<engine::GameObject> focus; // the highlight put over the chosen control
    engine::Ref<engine::Selectable> focused;
    float repeatDelay = 0.35f; // seconds a held direction waits before it repeats

    // Moves the highlight the way of `direction` (x right, y up); false when nothing is there.
    bool Move(glm::vec2 direction);
    void Activate();        // presses the highlighted control
    void Adjust(int steps); // moves the highlighted slider or dropdown
    // The controls that can be reached now, in the panel on top.
    std::vector<engine::Selectable*> Reachable() const;

    static void describe(engine::Describe<MenuNavigation>& d);

protected:
    void update() override;

private:
    void showFocus(bool shown);
    glm::vec2 heldDirection_{0.0f};
    float heldFor_ = 0.0f;
};

} // namespace game
