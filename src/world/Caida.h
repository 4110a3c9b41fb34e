// Caida: a floor that gives way under the player: the boards drop once (by their animation, or
// as loose bodies of the floor's HoleTrigger, which the butcher and his fallen body break too),
// and every step of the player onto the hole is heard again.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsCallbacks.h"

#include "characters/HoleTrigger.h"

namespace game {

class Caida : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(Caida, engine::Behaviour)
public:
    static constexpr float noiseDistance = 50.0f;

    engine::Ref<engine::Collider> suelo; // the floor's collider
    bool ya_roto = false;
    engine::Ref<engine::GameObject> trozo_techo; // a piece of ceiling hidden when it breaks
    engine::Ref<engine::Animator> trozos_suelo;  // the floor pieces' animator
    engine::Ref<HoleTrigger> hueco;              // or the floor whose pieces fall loose

    void onTriggerEnter(engine::Collider& other) override;
    void romper_suelo();

    static void describe(engine::Describe<Caida>& d);
};

} // namespace game
