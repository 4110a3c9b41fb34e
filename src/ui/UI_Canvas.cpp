// The heads-up display registry and the switches of its control sets.
#include "ui/UI_Canvas.h"

namespace game {

void UI_Canvas::awake() {
    ui_canvas = this;
}

UI_Canvas::~UI_Canvas() {
    if (ui_canvas == this) ui_canvas = nullptr;
}

void UI_Canvas::setShown(const engine::Ref<engine::GameObject>& widget, bool shown) {
    if (engine::GameObject* g = widget.get()) g->setActive(shown);
}

void UI_Canvas::estado_ui_de_movimiento(bool estado) {
    for (auto* w : {&joystick, &agacharse, &mano, &dejar_caer, &configuracion, &hints, &customHint,
                    &snapshotButton, &locationBooster, &disparar})
        setShown(*w, estado);
    if (!estado) {
        HideFastHiddingUI();
        // The hands controller's crosshair is hidden here too once the hands exist.
    }
}

void UI_Canvas::estado_ui_escondido(bool estado) {
    for (auto* w : {&joystick, &agacharse, &dejar_caer, &disparar})
        setShown(*w, !estado);
    // The hands controller's crosshair follows the same rule once the hands exist.
}

void UI_Canvas::HideFastHiddingUI() {
    setShown(esconderse, false);
}

void UI_Canvas::ShowFastHiddingUI() {
    setShown(esconderse, true);
}

void UI_Canvas::fields(engine::FieldVisitor& v) {
    Base::fields(v);
    v("sangre", sangre)("sangreEstatica", sangreEstatica)("parpado", parpado);
    v("joystick", joystick)("agacharse", agacharse)("disparar", disparar);
    v("esconderse", esconderse)("hora", hora)("game_over", game_over);
    v("desvanecer", desvanecer)("pantalla_negra", pantalla_negra)("dejar_caer", dejar_caer);
    v("mano", mano)("configuracion", configuracion)("hints", hints)("customHint", customHint);
    v("locationBooster", locationBooster)("cartel_configuracion", cartel_configuracion);
    v("punto", punto)("cartel_fin", cartel_fin)("snapshotButton", snapshotButton);
    v("cartel_fin2", cartel_fin2)("endButtons", endButtons)("cartel_fin3", cartel_fin3);
    v("cartel_fin4", cartel_fin4)("fadeInOutPanel", fadeInOutPanel);
}

void UI_Canvas::methods(engine::MethodRegistry& m) {
    Base::methods(m);
    m.add("estado_ui_de_movimiento", &UI_Canvas::estado_ui_de_movimiento);
    m.add("estado_ui_escondido", &UI_Canvas::estado_ui_escondido);
    m.add("HideFastHiddingUI", &UI_Canvas::HideFastHiddingUI);
    m.add("ShowFastHiddingUI", &UI_Canvas::ShowFastHiddingUI);
}

} // namespace game
