// Morza: the vise. The wooden box is placed in it, then crushed: the blue key inside shows (in
// the games whose final door has the blue padlock).
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "world/CajaDeMadera.h"
#include "world/Elemento.h"

#include <glm/vec3.hpp>

namespace game {

class Morza : public Elemento {
    ENGINE_COMPONENT(Morza, Elemento)
public:
    static constexpr float crushNoiseDistance = 20.0f;

    engine::Ref<CajaDeMadera> caja_de_madera;
    glm::vec3 caja_posicion{0.0f};
    glm::vec3 caja_rotacion{0.0f};
    engine::Ref<engine::GameObject> llave_azul; // the vise's first child
    engine::Ref<engine::Animator> animator;
    bool caja_colocada = false;

    void MyUpdate() override;
    void accion_general() override;
    // The crushed box holds the blue key only when this game's final door has the blue
    // padlock (always without a puzzle registry).
    bool LlaveAzulEnJuego() const;

    static void describe(engine::Describe<Morza>& d);

protected:
    void awake() override;
    void start() override;

private:
    void colocar(CajaDeMadera& caja);
    void aplastar(CajaDeMadera& caja);
};

} // namespace game
