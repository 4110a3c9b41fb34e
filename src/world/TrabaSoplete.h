// TrabaSoplete: the laboratory's lock, burnt through with the blowtorch. The gauge fills, the
// emergency light comes on and the laboratory door slides open.
#pragma once

#include "engine/core/GameObject.h"
#include "world/Elemento.h"
#include "world/LaboratoryDoorBehaviour.h"

namespace game {

class TrabaSoplete : public Elemento {
    ENGINE_COMPONENT(TrabaSoplete, Elemento)
public:
    bool isUsing = false;
    bool used = false;
    float startValue = 0.5f;
    float endValue = 2.5f;
    engine::Ref<engine::Transform> hydrogenBar; // the gauge whose height shows the work
    engine::Ref<LaboratoryDoorBehaviour> labDoor;
    engine::Ref<engine::GameObject> light;

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<TrabaSoplete>& d);

protected:
    void start() override;

private:
    engine::Routine quemar();
};

} // namespace game
