// The highlight of the studio's button.
#include "ui/MakerMenuBehaviour.h"

#include "engine/data/Prefs.h"
#include "ui/ButtonEventsManager.h"

namespace game {

// Shows the highlight one second after the start, unless "maker_page" is already stored, and takes
// it away when the button is pressed.
void MakerMenuBehaviour::start() {
    if (item) item->setActive(false);
    if (!engine::prefs().hasKey("maker_page")) invoke("ShowItem", 1.0f, [this] { ShowItem(); });
}

void MakerMenuBehaviour::ShowItem() {
    if (item) item->setActive(true);
}

void MakerMenuBehaviour::OnClickMaker() {
    // A press within the first second would otherwise be followed by the delayed ShowItem,
    // bringing the highlight back.
    cancelInvoke("ShowItem");
    if (item) item->setActive(false);
    ButtonEventsManager::Send("maker"); // stores "maker_page" and opens the page
}

void MakerMenuBehaviour::describe(engine::Describe<MakerMenuBehaviour>& d) {
    d.doc("highlights the studio's button until it has been pressed once");
    d.field(ENGINE_MEMBER(item)).doc("the highlight");
    d.method(ENGINE_MEMBER(ShowItem)).doc("shows the highlight");
    d.method(ENGINE_MEMBER(OnClickMaker)).doc("the studio's button was pressed");
}

} // namespace game
