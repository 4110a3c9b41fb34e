// TrabaElectricidad: the electric panel, one of the bunker's two locks. Its first wire is cut at
// the fuse box, its second here with the pliers; with both cut the lock is solved.
#pragma once

#include "engine/core/GameObject.h"
#include "world/BunkerDoorBehaviour.h"
#include "world/Elemento.h"

namespace game {

class TrabaElectricidad : public Elemento {
    ENGINE_COMPONENT(TrabaElectricidad, Elemento)
public:
    static inline engine::Ref<TrabaElectricidad> instance;

    engine::Ref<BunkerDoorBehaviour> bunker;
    engine::Ref<engine::GameObject> cable;          // the intact second wire
    engine::Ref<engine::GameObject> cablesCortados; // the cut wires
    engine::Ref<engine::GameObject> indicador;      // the light that turns green
    bool cortado1 = false;                          // the fuse box's wire
    bool cortado2 = false;                          // the panel's own wire
    bool desbloqueada = false;

    void MyUpdate() override;
    void accion_general() override;
    // The fuse box's wire is cut.
    void Cortar1();

    static void describe(engine::Describe<TrabaElectricidad>& d);

protected:
    void awake() override;

private:
    void comprobar();
};

} // namespace game
