// Hueso: a body part the player grabs and drags. Held, it fills the body-part slot with the
// open hand showing; while it is held nothing else can be selected.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"
#include "world/Elemento.h"

namespace game {

class Hueso : public Elemento {
    ENGINE_COMPONENT(Hueso, Elemento)
public:
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Collider> collider;

    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;

    static void describe(engine::Describe<Hueso>& d);

protected:
    void awake() override;
};

// The spring-joint thrower on a body part: a short pull towards a point along the camera's
// ray, then the part moves freely.
class DispararRigidbody : public engine::Behaviour {
    ENGINE_COMPONENT(DispararRigidbody, engine::Behaviour)
public:
    static constexpr float alcance = 100.0f;        // metres of the aiming ray
    static constexpr float tiempoEnganchado = 0.1f; // seconds the spring pulls

    engine::Ref<engine::SpringJoint> joint; // on the carrier, made at the first throw
    engine::Ref<engine::Rigidbody> body;    // the body part's own

    void disparar(glm::vec3 origen, glm::vec3 direccion, float fuerza, glm::vec3 posicion_hueso);
    void desenganchar();

    static void describe(engine::Describe<DispararRigidbody>& d);

protected:
    void awake() override;
};

} // namespace game
