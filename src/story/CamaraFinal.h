// CamaraFinal: the final camera. When the final door opens it takes over from the player: the
// butcher is switched off, the camera plays its clip (Amelia is carried out, the screen goes
// black) and the ending cinematic follows.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CamaraFinal : public engine::Behaviour {
    ENGINE_COMPONENT(CamaraFinal, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> jugador;
    engine::Ref<engine::Animator> animator;          // state "Cinematica_1"
    engine::Ref<engine::GameObject> ending;          // the ending cinematic
    engine::Ref<engine::GameObject> chica_en_brazos; // Amelia in the player's arms

    void Final();
    void Abrir();
    void CogerChica();
    void activar_pantalla_negra();
    void cambiar_de_escena();

    // Where the lead wires the butcher at merge: he is switched off for the ending.
    static inline void (*deactivateButcher)() = nullptr;

    static void describe(engine::Describe<CamaraFinal>& d);
};

} // namespace game
