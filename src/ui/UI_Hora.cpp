// The night label.
#include "ui/UI_Hora.h"

#include "engine/core/GameObject.h"
#include "engine/data/Localization.h"
#include "engine/ui/UiComponents.h"
#include "game/EstadoEscena.h"
#include "game/EstadoJuego.h"

namespace game {

// Writes the current night into the label each time it is enabled, so a label that was hidden
// catches up when shown. Without a scene state the text is empty.
std::string UI_Hora::NightText() {
    const EstadoEscena* s = EstadoEscena::estadoEscena.get();
    if (!s) return {};
    std::string text = s->GetNightNumberString();
    const int nights = EstadoJuego::estadoJuego ? EstadoJuego::estadoJuego->nightAmount : 0;
    // Reaching the total is enough: with 3 nights, a count of 2 gets no remark, while 3 and above
    // do.
    if (s->GetNightCount() >= nights)
        text += " (" + engine::Localization::translate("last_night") + ")";
    return text;
}

void UI_Hora::awake() {
    if (!texto) texto = getComponent<engine::Text>();
}

void UI_Hora::onEnable() {
    if (engine::Text* t = texto.get()) {
        t->color = engine::Color::white();
        t->text = NightText();
    }
}

void UI_Hora::describe(engine::Describe<UI_Hora>& d) {
    d.doc("the night label, read anew each time it is shown");
    d.field(ENGINE_MEMBER(texto)).doc("the text; null: the one on this object");
}

} // namespace game
