// HintsSectionButton: the tab's tap.
#include "hints/HintsSectionButton.h"

#include "engine/ui/Widgets.h"
#include "hints/HintsWindowController.h"

namespace game {

// Turns a tap on the button beside it into a page change, by handing its own section to the hints
// window.
void HintsSectionButton::awake() {
    if (auto* b = getComponent<engine::Button>()) b->onClick.addListener([this] { OnClick(); });
}

void HintsSectionButton::OnClick() {
    // With no window present the tap does nothing. The window itself ignores a tap on the page
    // already shown.
    if (HintsWindowController* window = HintsWindowController::instance.get())
        window->OnClickSection(sectionType);
}

void HintsSectionButton::describe(engine::Describe<HintsSectionButton>& d) {
    d.doc("a tab of the hints window");
    d.field(ENGINE_MEMBER(sectionType)).doc("the page it selects");
    d.method(ENGINE_MEMBER(OnClick)).doc("the tab tapped");
}

} // namespace game
