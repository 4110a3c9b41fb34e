// PushBoxBehaviour: a box pushed once out of the way: it slides a metre and the blocker behind
// it goes.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/tween/Easing.h"
#include "world/Elemento.h"

namespace game {

class PushBoxBehaviour : public Elemento {
    ENGINE_COMPONENT(PushBoxBehaviour, Elemento)
public:
    static constexpr float pushDistance = 1.0f; // m along world x
    static constexpr float pushTime = 0.85f;

    bool moved = false;
    engine::Ease easeType = engine::Ease::OutQuad;
    engine::Ref<engine::Collider> bricksCollider; // blocks while the box is in place

    void MyUpdate() override { accion = moved ? Accion::SinAccion : Accion::Agarrar; }
    void accion_general() override;

    static void describe(engine::Describe<PushBoxBehaviour>& d);
};

} // namespace game
