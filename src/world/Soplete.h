// Soplete: the blowtorch, a pick-up item. It repairs the holed bucket and burns through the
// laboratory's lock; while it burns it cannot be dropped.
#pragma once

#include "engine/physics/Rigidbody.h"
#include "world/ObjetoDeMano.h"

namespace game {

class Soplete : public ObjetoDeMano {
    ENGINE_COMPONENT(Soplete, ObjetoDeMano)
public:
    engine::Ref<engine::Rigidbody> rig; // its body
    bool isUsing = false;               // burning in the hands

    std::string modelo() const override { return "soplete"; }
    std::string animacion() const override { return "E_Soplete"; }
    // The glove rule never holds for it for long.
    void MyUpdate() override { accion = guardado ? Accion::SinAccion : Accion::Agarrar; }
    void accion_secundaria(bool expulsarHaciaAdelante) override;

    // The carried torch, or null.
    static Soplete* enMano();
    // Shows the burning torch in the hands, reporting `item` to the registry as taken.
    static void encender(engine::GameObject* item);

    static void describe(engine::Describe<Soplete>& d);

protected:
    void start() override;
};

} // namespace game
