// PuertaCorazon: the heart-shaped socket of a door. The door stays locked until the heart key
// is fitted; then the player can open it by hand.
#pragma once

#include "engine/core/GameObject.h"
#include "world/ContainerBehaviour.h"

namespace game {

class PuertaCorazon : public Elemento {
    ENGINE_COMPONENT(PuertaCorazon, Elemento)
public:
    engine::Ref<engine::GameObject> corazon; // the first child: the fitted heart
    engine::Ref<ContainerBehaviour> puerta;  // the parent's door

    void accion_general() override;

    static void describe(engine::Describe<PuertaCorazon>& d);

protected:
    void awake() override;
    void start() override;
};

} // namespace game
