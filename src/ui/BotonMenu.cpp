// The back-to-menu button.
#include "ui/BotonMenu.h"

#include "engine/core/Engine.h"
#include "engine/ui/Widgets.h"

namespace game {

// Connects the button on the same object, if there is one, to OnClick, which asks the scene
// manager for "EscenaMenu" without confirming or saving anything.
void BotonMenu::awake() {
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { OnClick(); });
}

void BotonMenu::OnClick() {
    engine::scenes().loadScene("EscenaMenu");
}

void BotonMenu::describe(engine::Describe<BotonMenu>& d) {
    d.doc("the in-game back-to-menu button");
    d.method(ENGINE_MEMBER(OnClick)).doc("loads the menu scene at once");
}

} // namespace game
