// Controlador: the hand, drop, throw, hide and shoot actions, the icon and the label.
#include "player/Controlador.h"

#include "characters/FastHide.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "player/Arma.h"
#include "player/Cartera.h"
#include "player/Hueso.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "player/Vista.h"
#include "world/ContainerBehaviour.h"

namespace game {

// Connects the player's hands to the element in view and to the carried things. The action methods
// look up the view, the carrier or the movement at the moment of the call and do nothing when it
// is absent. Each update refreshes the display from that same state, so no action has to redraw an
// icon itself. The player reference is searched for only when the scene left it empty.
void Controlador::awake() {
    if (!player) player = engine::Ref<Jugador>(Jugador::find());
}

// Nothing happens without a selected element or when its action is SinAccion. Containers take
// their own call, the one for a door or drawer, and must be told apart by type because they are
// elements too.
void Controlador::OnClick() {
    const Vista* vista = Vista::vista.get();
    Elemento* e = vista ? vista->elemento_en_vista.get() : nullptr;
    if (!e || e->accion == Elemento::Accion::SinAccion) return;
    if (dynamic_cast<ContainerBehaviour*>(e))
        e->accion_comun_con_enemigo(true, false);
    else
        e->accion_general();
}

// A held body part is first launched from the camera along its forward direction, if there is a
// camera and the part has a DispararRigidbody. The secondary action then follows for whatever the
// carrier returns first.
void Controlador::soltar_objeto() {
    Cartera* c = Cartera::cartera.get();
    if (!c) return;
    if (Hueso* part = c->hueso_en_mano.get()) {
        const engine::Camera* cam = engine::Camera::main();
        DispararRigidbody* thrower = part->getComponent<DispararRigidbody>();
        if (cam && thrower)
            thrower->disparar(cam->transform().position(), cam->transform().forward(), 1.0f,
                              part->transform().position());
    }
    // The slots are read again instead of reusing part, so objects and weapons, which skip the
    // launch above, are let go here as well.
    if (Elemento* held = c->obtener_contenido()) held->accion_secundaria(true);
}

// Unlike soltar_objeto, this gives a body part no launch from the camera; it gets only its
// secondary action.
void Controlador::lanzar_objeto() {
    if (const Cartera* c = Cartera::cartera.get())
        if (Elemento* held = c->obtener_contenido()) held->accion_secundaria(true);
}

void Controlador::Esconderse() {
    FastHide::Esconderse(player.get());
}

// Asks the weapon slot directly, because obtener_contenido would return a carried object ahead of
// the weapon.
void Controlador::disparar() {
    if (const Cartera* c = Cartera::cartera.get())
        if (Arma* weapon = c->arma_en_mano.get()) weapon->disparar();
}

void Controlador::AumentarVelocidad() {
    if (PlayerMovement* movement = PlayerMovement::instance.get()) movement->pcBoostEnabled = true;
}

void Controlador::update() {
    // The keys (e, r, c, t, space) and the gamepad press the display's buttons through the
    // desktop controls, so they reach the same calls as a finger and count once.
    ActualizarIcono();
}

void Controlador::ActualizarIcono() {
    auto showLabel = [&](bool shown) {
        if (engine::GameObject* label = puntero.get()) label->setActive(shown);
    };
    const PlayerMovement* movement = PlayerMovement::instance.get();
    // Without control the label goes and the refresh ends here, so both images stay as the last
    // refresh left them. A scene with no movement counts as having control.
    if (movement && !movement->canControl) {
        showLabel(false);
        return;
    }
    const Vista* vista = Vista::vista.get();
    // The number doubles as an index into iconos; a negative one means nothing is selected, and a
    // missing view is treated the same way.
    const int accion = vista ? vista->obtener_elemento() : -1;
    if (accion < 0) {
        if (engine::Image* icon = imagenPrincipal.get()) icon->setEnabled(false);
        showLabel(false);
    } else {
        // A number of zero or more must come with a set elemento_en_vista, since its name is read
        // next.
        const Elemento* e = vista->elemento_en_vista.get();
        const bool named = !e->traduccion.empty();
        showLabel(named);
        if (engine::Text* text = texto_seleccion.get(); text && named) text->text = e->traduccion;
        if (engine::Image* icon = imagenPrincipal.get()) {
            icon->setEnabled(true);
            // With the five default icons, 3 shows Icon::Cut, while 5 is out of range and keeps
            // the previous picture.
            if (static_cast<std::size_t>(accion) < iconos.size())
                icon->icon = iconos[static_cast<std::size_t>(accion)];
        }
    }
    const Cartera* c = Cartera::cartera.get();
    // Stands outside the branches above because carrying something does not depend on having an
    // element in view.
    if (engine::Image* carried = imagenInferior.get()) carried->setEnabled(c && c->contiene_algo());
}

void Controlador::describe(engine::Describe<Controlador>& d) {
    d.doc("the hands: the action icon and label, the hand, drop, throw and shoot actions");
    d.singleton(&controlador);
    d.field(ENGINE_MEMBER(imagenPrincipal)).doc("the action icon");
    d.field(ENGINE_MEMBER(imagenInferior)).doc("the indicator that something is carried");
    d.field(ENGINE_MEMBER(imagenSuperiorIzquierda)).doc("the crouch/stand icon");
    d.field(ENGINE_MEMBER(iconos)).doc("the icon of each action: take, glove, break, cut, shoot");
    d.field(ENGINE_MEMBER(player)).doc("the player; found in the scene when not set");
    d.field(ENGINE_MEMBER(puntero)).doc("the name label beside the crosshair");
    d.field(ENGINE_MEMBER(texto_seleccion)).doc("the label's text");
    d.method(ENGINE_MEMBER(OnClick)).doc("the hand button: acts on the selected element");
    d.method(ENGINE_MEMBER(soltar_objeto)).doc("the drop button: throws what is carried");
    d.method(ENGINE_MEMBER(lanzar_objeto)).doc("throws what is carried forward");
    d.method(ENGINE_MEMBER(Esconderse)).doc("hides at, or leaves, the quick-hide spot");
    d.method(ENGINE_MEMBER(disparar)).doc("shoots with the carried weapon");
    d.method(ENGINE_MEMBER(AumentarVelocidad)).doc("switches the desktop speed-up on");
    d.method(ENGINE_MEMBER(ActualizarIcono)).doc("refreshes the icon and the label");
}

} // namespace game
