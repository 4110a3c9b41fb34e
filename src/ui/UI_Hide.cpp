// The quick-hide button.
#include "ui/UI_Hide.h"

#include "characters/FastHide.h"
#include "engine/ui/Widgets.h"
#include "player/Jugador.h"

namespace game {

void UI_Hide::awake() {
    if (!player) player = gameObject().scene().findFirst<Jugador>(true);
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { OnClick(); });
}

void UI_Hide::OnClick() {
    // The spot the player stands at takes the player in or out; with none it only warns.
    FastHide::Esconderse(player.get());
}

void UI_Hide::describe(engine::Describe<UI_Hide>& d) {
    d.doc("the quick-hide button");
    d.field(ENGINE_MEMBER(player)).doc("the player; found in the scene when not set");
    d.method(ENGINE_MEMBER(OnClick)).doc("hides the player at the spot, or brings them out");
}

} // namespace game
