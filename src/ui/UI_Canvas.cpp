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

void UI_Canvas::describe(engine::Describe<UI_Canvas>& d) {
    d.field(ENGINE_MEMBER(sangre));
    d.field(ENGINE_MEMBER(sangreEstatica));
    d.field(ENGINE_MEMBER(parpado));
    d.field(ENGINE_MEMBER(joystick));
    d.field(ENGINE_MEMBER(agacharse));
    d.field(ENGINE_MEMBER(disparar));
    d.field(ENGINE_MEMBER(esconderse));
    d.field(ENGINE_MEMBER(hora));
    d.field(ENGINE_MEMBER(game_over));
    d.field(ENGINE_MEMBER(desvanecer));
    d.field(ENGINE_MEMBER(pantalla_negra));
    d.field(ENGINE_MEMBER(dejar_caer));
    d.field(ENGINE_MEMBER(mano));
    d.field(ENGINE_MEMBER(configuracion));
    d.field(ENGINE_MEMBER(hints));
    d.field(ENGINE_MEMBER(customHint));
    d.field(ENGINE_MEMBER(locationBooster));
    d.field(ENGINE_MEMBER(cartel_configuracion));
    d.field(ENGINE_MEMBER(punto));
    d.field(ENGINE_MEMBER(cartel_fin));
    d.field(ENGINE_MEMBER(snapshotButton));
    d.field(ENGINE_MEMBER(cartel_fin2));
    d.field(ENGINE_MEMBER(endButtons));
    d.field(ENGINE_MEMBER(cartel_fin3));
    d.field(ENGINE_MEMBER(cartel_fin4));
    d.field(ENGINE_MEMBER(fadeInOutPanel));
    d.method(ENGINE_MEMBER(estado_ui_de_movimiento));
    d.method(ENGINE_MEMBER(estado_ui_escondido));
    d.method(ENGINE_MEMBER(HideFastHiddingUI));
    d.method(ENGINE_MEMBER(ShowFastHiddingUI));
}


} // namespace game
