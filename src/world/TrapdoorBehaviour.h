// TrapdoorBehaviour: a metal trapdoor lifted once and thrown open; it clangs on every landing.
#pragma once

#include "engine/physics/PhysicsCallbacks.h"
#include "world/Elemento.h"

#include <glm/vec3.hpp>

namespace game {

class TrapdoorBehaviour : public Elemento, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(TrapdoorBehaviour, Elemento)
public:
    bool forceApplied = false;
    glm::vec3 forceDirection{0.0f, 2.0f, 2.0f}; // the throw, an impulse
    bool abierta = false;

    void MyUpdate() override { accion = abierta ? Accion::SinAccion : Accion::Agarrar; }
    void accion_general() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Describe<TrapdoorBehaviour>& d);

private:
    void lanzar();
};

} // namespace game
