// GraneroDoorLockbehaviour: the barn door's padlock, opened with the green key (which is
// kept). The padlock drops off and the barn door can then be opened; the watched zone's camera
// switches on.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "world/ContainerBehaviour.h"

namespace game {

class GraneroDoorLockbehaviour : public Elemento {
    ENGINE_COMPONENT(GraneroDoorLockbehaviour, Elemento)
public:
    engine::Ref<ContainerBehaviour> door;    // the barn door
    engine::Ref<engine::GameObject> candado; // the padlock that falls
    engine::Ref<engine::Collider> boxCollider;
    engine::Ref<engine::Animator> animator;
    bool abierto = false;

    void MyUpdate() override;
    void accion_general() override;
    void OpenLock();

    static void describe(engine::Describe<GraneroDoorLockbehaviour>& d);

protected:
    void awake() override;

private:
    bool puedeAbrirse() const;
};

} // namespace game
