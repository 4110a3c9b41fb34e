// Objeto: a thing the player can carry, drop and throw. Taking it hides it in the world (it
// keeps its identity for the puzzle registry); dropping or throwing shows it again in front of
// the camera as a dynamic body. A heavy object landing on a hard floor makes a noise the
// butcher hears and plays its landing sound; in water it sinks to the surface and rests.
#pragma once

#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "world/Elemento.h"

#include <glm/vec3.hpp>

namespace game {

class Objeto : public Elemento, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(Objeto, Elemento)
public:
    ENGINE_NESTED_ENUM(SonidoAlCaer, Solido, Vidrio, Can, Leather, Wood, Paper, Ceramic)

    // Metres a landing is heard from.
    static constexpr float landingNoiseDistance = 10.0f;

    engine::Ref<engine::Rigidbody> rb;
    bool arrojado = false; // in flight after a drop or throw, until it lands
    bool liviano = false;  // light: lands silently
    SonidoAlCaer sonidoAlCaer = SonidoAlCaer::Solido;
    bool needsEnableEffectOnDiscover = false;
    engine::Ref<engine::GameObject> efecto;
    // The noises its landings made: how many, and where the last was.
    int ruidos = 0;
    glm::vec3 ultimoRuido{0.0f};

    void accion_general() override;
    void accion_secundaria(bool expulsarHaciaAdelante) override;
    // Puts it in the hand, hidden in the world.
    void agarrar_objeto();
    // Shows it at the camera's position plus `desfaseDeLaCamara`, moving along `direccion` at
    // `fuerza` m/s with a random spin.
    void soltar_objeto(glm::vec3 desfaseDeLaCamara, glm::vec3 direccion, float fuerza);
    // An officer lets go of it where he stands.
    void soltar_objeto_police();
    // Rest on the water: kinematic, no gravity (unless it is carried meanwhile).
    void dormir_rigidbody();
    bool enMano() const;

    // The landing cue of a sound kind.
    static const char* cueOf(SonidoAlCaer sonido);

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerStay(engine::Collider& other) override;

    static void describe(engine::Describe<Objeto>& d);

protected:
    void awake() override;

private:
    void makeDynamic();
};

} // namespace game
