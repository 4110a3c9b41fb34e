// Unstable things that betray the player. Inestable: falls when the player brushes its
// trigger; InestableInteraccion: falls when used. Either makes exactly one noise, at its first
// impact. FallLegBehaviour: a heavy leg that drops when the player walks under it.
#pragma once

#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "world/Elemento.h"

namespace game {

// The falling and the one noise, shared by both kinds.
namespace inestable {
constexpr float noiseDistance = 40.0f;
void caer(engine::GameObject& g, engine::Rigidbody* rb, bool& en_el_aire, bool& caido);
void impacto(engine::GameObject& g, bool& en_el_aire, float soundDelay);
} // namespace inestable

class Inestable : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(Inestable, engine::Behaviour)
public:
    engine::Ref<engine::Rigidbody> rb;
    bool en_el_aire = false; // falling
    bool caido = false;      // has fallen
    float soundDelay = 0.1f; // s between the impact and its sound

    void Caer() { inestable::caer(gameObject(), rb.get(), en_el_aire, caido); }
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Describe<Inestable>& d);

protected:
    void awake() override;
};

class InestableInteraccion : public Elemento, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(InestableInteraccion, Elemento)
public:
    engine::Ref<engine::Rigidbody> rb;
    bool en_el_aire = false;
    bool caido = false;
    float soundDelay = 0.1f;

    void accion_general() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Describe<InestableInteraccion>& d);

protected:
    void awake() override;
};

class FallLegBehaviour : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(FallLegBehaviour, engine::Behaviour)
public:
    bool falling = false;
    bool fallen = false;

    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Describe<FallLegBehaviour>& d);
};

} // namespace game
