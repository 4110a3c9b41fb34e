// BotonPuertaGaraje: the garage door's push button. It offers nothing while the door moves;
// pressed, it sinks in and toggles the door, or, with the cage's pulley in place, starts the
// cage cutscene that opens the cage.
#pragma once

#include "engine/core/GameObject.h"
#include "world/ContainerBehaviour.h"
#include "world/InteraccionCuerdaMecanismoJaula.h"

namespace game {

class BotonPuertaGaraje : public Elemento {
    ENGINE_COMPONENT(BotonPuertaGaraje, Elemento)
public:
    engine::Ref<ContainerBehaviour> door;
    engine::Ref<InteraccionCuerdaMecanismoJaula> mecanismo; // whose rope and pulley it reads
    engine::Ref<engine::GameObject> rebeccaCinematica;

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<BotonPuertaGaraje>& d);

private:
    engine::Routine InteractWithDoor(bool cutscene);
};

} // namespace game
