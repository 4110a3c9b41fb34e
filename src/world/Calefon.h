// Calefon: the water heater whose scalding steam blocks the way; the hammer stops it.
#pragma once

#include "engine/core/GameObject.h"
#include "world/Elemento.h"

namespace game {

class Calefon : public Elemento {
    ENGINE_COMPONENT(Calefon, Elemento)
public:
    engine::Ref<engine::GameObject> vapor;       // the steam, its first child
    engine::Ref<engine::GameObject> zona_mortal; // the steam's deadly zone, its second child
    bool roto = false;

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<Calefon>& d);

protected:
    void awake() override;
};

class LabCuboInteraction : public Elemento {
    ENGINE_COMPONENT(LabCuboInteraction, Elemento)
public:
    void accion_general() override;

    static void describe(engine::Describe<LabCuboInteraction>& d) {
        d.doc("the laboratory's tank: fills a repaired bucket");
    }
};

} // namespace game
