// Controlador: the hands controller. It shows the action icon of the selected element and its
// name next to the crosshair, performs the action when the hand button is pressed (a door or
// drawer opens or closes, anything else gets its main action), drops or throws what is
// carried, shoots, and reads the desktop keys e, r, c, t and space.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Icons.h"
#include "engine/ui/UiComponents.h"

#include <vector>

namespace game {

class Jugador;

class Controlador : public engine::Behaviour {
    ENGINE_COMPONENT(Controlador, engine::Behaviour)
public:
    static inline engine::Ref<Controlador> controlador;

    engine::Ref<engine::Image> imagenPrincipal;         // the action icon
    engine::Ref<engine::Image> imagenInferior;          // shown while something is carried
    engine::Ref<engine::Image> imagenSuperiorIzquierda; // crouch/stand (set by the movement)
    // Icons by action: take, take with the glove, break, cut, shoot.
    std::vector<engine::Icon> iconos{engine::Icon::Take, engine::Icon::TakeGlove,
                                     engine::Icon::Break, engine::Icon::Cut, engine::Icon::Shoot};
    engine::Ref<Jugador> player;
    engine::Ref<engine::GameObject> puntero; // the name label beside the crosshair
    engine::Ref<engine::Text> texto_seleccion;

    void OnClick();
    void agarrar_objeto() { OnClick(); }
    void soltar_objeto();
    void lanzar_objeto();
    void Esconderse();
    void disparar();
    void AumentarVelocidad();
    void ActualizarIcono();

    static void describe(engine::Describe<Controlador>& d);

protected:
    void awake() override;
    void update() override;
};

} // namespace game
