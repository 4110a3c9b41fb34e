// The pause window's resume control.
#include "game/BotonResumir.h"

#include "engine/ui/Widgets.h"
#include "ui/UI_Canvas.h"

namespace game {

// Ties the object's own button, if it has one, to a handler that hides the settings notice. The
// canvas is looked up at each press, and without one the press changes nothing here.
void BotonResumir::awake() {
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { OnClick(); });
}

void BotonResumir::OnClick() {
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get())
        UI_Canvas::setShown(ui->cartel_configuracion, false);
}

void BotonResumir::describe(engine::Describe<BotonResumir>& d) {
    d.doc("the pause window's resume control");
    d.method(ENGINE_MEMBER(OnClick)).doc("hides the settings notice of the display");
}

} // namespace game
