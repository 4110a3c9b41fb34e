// InteraccionCuerdaMecanismoJaula: the cage's rope-and-pulley mechanism on the cage's roof. The
// rope is tied first (only while the garage door is shut, since the rope runs to its edge), then
// the pulley is hung; the garage button's cutscene then swings the garage door up, and the rope
// over the pulley swings the cage door open.
#pragma once

#include "engine/core/GameObject.h"
#include "world/ContainerBehaviour.h"
#include "world/Elemento.h"

#include <vector>

namespace game {

class InteraccionCuerdaMecanismoJaula : public Elemento {
    ENGINE_COMPONENT(InteraccionCuerdaMecanismoJaula, Elemento)
public:
    std::vector<engine::Ref<engine::GameObject>> cuerdaActivadaObjetos; // shown with the rope
    std::vector<engine::Ref<engine::GameObject>> poleaActivadaObjetos;  // shown with the pulley
    bool cuerdaColocada = false;
    bool poleaColocada = false;
    engine::Ref<ContainerBehaviour> door;       // the garage door the rope is tied to
    engine::Ref<engine::Transform> puertaJaula; // the cage door's hinge
    glm::vec3 rotacionAbierta{0.0f, 0.0f, -100.0f};
    engine::Ref<engine::Transform> rueda; // the pulley's wheel, turning while the rope runs
    // The rope from the pulley to where it is tied on the cage door, kept between the two as
    // the door swings (a box one unit long along z).
    engine::Ref<engine::Transform> cuerdaPuerta;
    engine::Ref<engine::Transform> nudoPuerta; // where the rope is tied, on the door
    bool jaulaAbierta = false;

    void accion_general() override;
    // The cutscene's pull: the garage door swings up, the rope runs over the pulley and the
    // cage door swings open. Once; only with the pulley in place.
    void AbrirJaula();

    static void describe(engine::Describe<InteraccionCuerdaMecanismoJaula>& d);

protected:
    void start() override;

private:
    void tensarCuerda();
    void colocarCuerda();
    void colocarPolea();
};

} // namespace game
