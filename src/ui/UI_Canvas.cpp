// The heads-up display registry and the switches of its control sets.
#include "ui/UI_Canvas.h"

namespace game {

// Switches groups of heads-up display widgets on and off through setShown, which passes over null
// references. One switch covers the movement and action controls, another the smaller set that
// goes away while the player hides, and the quick-hide button has its own pair. The switches keep
// no record of one another, so for a widget in both sets, such as the joystick, the last call
// wins.
void UI_Canvas::setShown(const engine::Ref<engine::GameObject>& widget, bool shown) {
    if (engine::GameObject* g = widget.get()) g->setActive(shown);
}

void UI_Canvas::estado_ui_de_movimiento(bool estado) {
    // The list holds pointers to the members, so no reference is copied. A new control that must
    // vanish with the others belongs here, and also in estado_ui_escondido if it makes no sense
    // while hiding.
    for (auto* w : {&joystick, &agacharse, &mano, &dejar_caer, &configuracion, &hints, &customHint,
                    &snapshotButton, &locationBooster, &disparar})
        setShown(*w, estado);
    // Only the off case touches the quick-hide button: switching the controls on says nothing
    // about whether the player is at a hiding spot.
    if (!estado) {
        HideFastHiddingUI();
        // The hands controller's crosshair is hidden here too once the hands exist.
    }
}

// The flag is inverted on the way to the widgets: true, for hidden, switches them off. The
// quick-hide button is left alone, as the player also uses it to come out.
void UI_Canvas::estado_ui_escondido(bool estado) {
    for (auto* w : {&joystick, &agacharse, &dejar_caer, &disparar})
        setShown(*w, !estado);
    // The hands controller's crosshair follows the same rule once the hands exist.
}

// Also called when estado_ui_de_movimiento switches the controls off.
void UI_Canvas::HideFastHiddingUI() {
    setShown(esconderse, false);
}

void UI_Canvas::ShowFastHiddingUI() {
    setShown(esconderse, true);
}

void UI_Canvas::describe(engine::Describe<UI_Canvas>& d) {
    d.doc("the heads-up display's widgets, which the game shows and hides");
    d.field(ENGINE_MEMBER(sangre)).doc("blood overlay (hurt or caught)");
    d.field(ENGINE_MEMBER(sangreEstatica)).doc("static blood overlay");
    d.field(ENGINE_MEMBER(parpado)).doc("eyelid overlay");
    d.field(ENGINE_MEMBER(joystick)).doc("movement joystick");
    d.field(ENGINE_MEMBER(agacharse)).doc("crouch button");
    d.field(ENGINE_MEMBER(disparar)).doc("shoot button");
    d.field(ENGINE_MEMBER(esconderse)).doc("quick-hide button");
    d.field(ENGINE_MEMBER(hora)).doc("night label");
    d.field(ENGINE_MEMBER(game_over)).doc("game-over panel");
    d.field(ENGINE_MEMBER(desvanecer)).doc("fade-to-black panel of the game-over sequences");
    d.field(ENGINE_MEMBER(pantalla_negra)).doc("black screen");
    d.field(ENGINE_MEMBER(dejar_caer)).doc("drop button");
    d.field(ENGINE_MEMBER(mano)).doc("hand (use) button");
    d.field(ENGINE_MEMBER(configuracion)).doc("pause button");
    d.field(ENGINE_MEMBER(hints)).doc("hints button");
    d.field(ENGINE_MEMBER(customHint)).doc("contextual hint button");
    d.field(ENGINE_MEMBER(locationBooster)).doc("location booster button");
    d.field(ENGINE_MEMBER(cartel_configuracion)).doc("settings notice");
    d.field(ENGINE_MEMBER(punto)).doc("centre dot");
    d.field(ENGINE_MEMBER(cartel_fin)).doc("first ending sign");
    d.field(ENGINE_MEMBER(snapshotButton)).doc("take-picture button");
    d.field(ENGINE_MEMBER(cartel_fin2)).doc("second ending sign");
    d.field(ENGINE_MEMBER(endButtons)).doc("buttons shown at an ending");
    d.field(ENGINE_MEMBER(cartel_fin3)).doc("third ending sign");
    d.field(ENGINE_MEMBER(cartel_fin4)).doc("fourth ending sign");
    d.field(ENGINE_MEMBER(fadeInOutPanel)).doc("full-screen fade of the endings");
    d.method(ENGINE_MEMBER(estado_ui_de_movimiento))
        .doc("the movement and action controls on (play) or off");
    d.method(ENGINE_MEMBER(estado_ui_escondido))
        .doc("the player hid (true) or came out: the walking controls go the other way");
    d.method(ENGINE_MEMBER(HideFastHiddingUI)).doc("hides the quick-hide button");
    d.method(ENGINE_MEMBER(ShowFastHiddingUI)).doc("shows the quick-hide button");
    d.singleton(&UI_Canvas::ui_canvas);
}

} // namespace game
