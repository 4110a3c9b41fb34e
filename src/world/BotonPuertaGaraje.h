// BotonPuertaGaraje: the garage door's push button. It offers nothing while the door moves;
// pressed, it sinks in and toggles the door, or, with the cage's pulley in place, starts the
// cage cutscene that opens the cage.
#pragma once

#include "engine/core/GameObject.h"
#include "world/ContainerBehaviour.h"

namespace game {

class BotonPuertaGaraje : public Elemento {
    ENGINE_COMPONENT(BotonPuertaGaraje, Elemento)
public:
    engine::Ref<ContainerBehaviour> door;
    engine::Ref<engine::GameObject> rebeccaCinematica;
    // The cage mechanism's state, set by the mechanism as its parts are placed.
    bool cuerdaColocada = false;
    bool poleaColocada = false;

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<BotonPuertaGaraje>& d);

private:
    engine::Routine InteractWithDoor(bool cutscene);
};

} // namespace game
