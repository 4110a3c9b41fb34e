// CajaFuerte: the safe behind the mirror, opened with the code note once the mirror is broken.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "world/Elemento.h"
#include "world/Espejo.h"

namespace game {

class CajaFuerte : public Elemento {
    ENGINE_COMPONENT(CajaFuerte, Elemento)
public:
    engine::Ref<Espejo> espejo;             // the mirror in front of it
    engine::Ref<engine::Animator> animator; // in its parent
    engine::Ref<engine::Collider> coll;
    bool abierta = false;

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<CajaFuerte>& d);

protected:
    void awake() override;

private:
    bool puedeAbrirse() const;
};

} // namespace game
