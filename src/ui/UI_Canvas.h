// UI_Canvas: the heads-up display's registry of widgets, which the rest of the game shows and
// hides (each widget is an object switched active or inactive). Every reference may be null: a
// missing widget is skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class UI_Canvas : public engine::Behaviour {
    ENGINE_COMPONENT(UI_Canvas, engine::Behaviour)
public:
    // The display of the running game scene; null outside one.
    static inline engine::Ref<UI_Canvas> ui_canvas;

    engine::Ref<engine::GameObject> sangre;          // blood overlay (hurt or caught)
    engine::Ref<engine::GameObject> sangreEstatica;  // static blood overlay
    engine::Ref<engine::GameObject> parpado;         // eyelid overlay
    engine::Ref<engine::GameObject> joystick;        // movement joystick
    engine::Ref<engine::GameObject> agacharse;       // crouch button
    engine::Ref<engine::GameObject> disparar;        // shoot button
    engine::Ref<engine::GameObject> esconderse;      // quick-hide button
    engine::Ref<engine::GameObject> hora;            // night label
    engine::Ref<engine::GameObject> game_over;       // game-over panel
    engine::Ref<engine::GameObject> desvanecer;      // fade-to-black panel of the game-over scenes
    engine::Ref<engine::GameObject> pantalla_negra;  // black screen
    engine::Ref<engine::GameObject> dejar_caer;      // drop button
    engine::Ref<engine::GameObject> mano;            // hand (use) button
    engine::Ref<engine::GameObject> configuracion;   // pause button
    engine::Ref<engine::GameObject> hints;           // hints button
    engine::Ref<engine::GameObject> customHint;      // contextual hint button
    engine::Ref<engine::GameObject> locationBooster; // location booster button
    engine::Ref<engine::GameObject> cartel_configuracion; // settings notice
    engine::Ref<engine::GameObject> punto;                // centre dot
    engine::Ref<engine::GameObject> cartel_fin;           // first ending sign
    engine::Ref<engine::GameObject> snapshotButton;       // take-picture button
    engine::Ref<engine::GameObject> cartel_fin2;          // second ending sign
    engine::Ref<engine::GameObject> endButtons;           // buttons shown at an ending
    engine::Ref<engine::GameObject> cartel_fin3;          // third ending sign
    engine::Ref<engine::GameObject> cartel_fin4;          // fourth ending sign
    engine::Ref<engine::GameObject> fadeInOutPanel;       // full-screen fade of the endings

    // The movement and action controls on (play) or off (cinematics, captures, endings). Off
    // also hides the quick-hide button; on leaves it to its owner.
    void estado_ui_de_movimiento(bool estado);
    // The player hid (true) or came out (false): the walking controls go the other way.
    void estado_ui_escondido(bool estado);
    void HideFastHiddingUI();
    void ShowFastHiddingUI();

    // Shows or hides one widget; a null one is skipped.
    static void setShown(const engine::Ref<engine::GameObject>& widget, bool shown);

    static void describe(engine::Describe<UI_Canvas>& d);
};

} // namespace game
