// UI_Hints: opening the window from the display.
#include "hints/UI_Hints.h"

#include "hints/Hint_WidgetBehaviour.h"
#include "hints/HintsWindowController.h"

namespace game {

// Plays the click first, then opens the shared hints window through its static instance; with no
// instance, nothing follows the click.
void UI_Hints::OnClick() {
    Hint_WidgetBehaviour::playUi("UI_click");
    if (HintsWindowController* window = HintsWindowController::instance.get())
        window->ShowHintsWindow();
}

void UI_Hints::describe(engine::Describe<UI_Hints>& d) {
    d.doc("the display's hints button");
    d.method(ENGINE_MEMBER(OnClick)).doc("opens the hints window");
}

} // namespace game
