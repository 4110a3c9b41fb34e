// The quick-hide button.
#include "ui/UI_Hide.h"

#include "engine/core/Log.h"
#include "engine/ui/Widgets.h"
#include "player/Jugador.h"

namespace game {

void UI_Hide::awake() {
    if (!player) player = gameObject().scene().findFirst<Jugador>(true);
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { OnClick(); });
}

void UI_Hide::OnClick() {
    // The player's current quick-hide spot is set by the spots themselves once they exist; the
    // button then calls the spot's OnHide or OnExitHide. With no spot it only warns.
    engine::Log::warning("No deberia estar activado el botón...");
}

void UI_Hide::describe(engine::Describe<UI_Hide>& d) {
    d.doc("the quick-hide button");
    d.field(ENGINE_MEMBER(player)).doc("the player; found in the scene when not set");
    d.method(ENGINE_MEMBER(OnClick)).doc("hides the player at the spot, or brings them out");
}

} // namespace game
