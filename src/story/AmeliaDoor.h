// AmeliaDoor: the final door, behind which Amelia lies captive. It carries as many locks as the
// difficulty asks for; only when exactly that many are open does the player get to use it, and
// opening it frees her: the barn and the house open for the way out and the ending begins.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "world/ContainerBehaviour.h"
#include "world/Elemento.h"

namespace game {

class CamaraFinal;

class AmeliaDoor : public Elemento {
    ENGINE_COMPONENT(AmeliaDoor, Elemento)
public:
    static inline engine::Ref<AmeliaDoor> puertaFinal;

    int trabas_desbloqueadas = 0;
    bool abierta = false;
    engine::Ref<CamaraFinal> camara_final;  // found in the scene when empty
    engine::Ref<engine::Animator> animator; // the door's own when empty
    engine::Ref<engine::GameObject> mujer_en_la_cama;
    engine::Ref<engine::GameObject> traba_con_electricidad;
    engine::Ref<engine::GameObject> candado_rojo;
    engine::Ref<ContainerBehaviour> mainDoor;
    engine::Ref<ContainerBehaviour> graneroDoor;

    // Locks the door needs on the game's difficulty and extra-locks choice; -1 outside 0..4.
    int NeededLockAmount() const;
    // A lock of the door opened (the locks call it through the door's slot).
    void TrabaAbierta();

    void MyUpdate() override;
    void accion_general() override;

    // Where the lead wires the patrol car of the telephone at merge (it is switched off).
    static inline void (*deactivatePatrolCar)() = nullptr;

    static void describe(engine::Describe<AmeliaDoor>& d);

protected:
    void awake() override;

private:
    void abrir();
};

} // namespace game
