// Morza: the vise. The wooden box is placed in it, then crushed: the blue key inside shows.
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

    static void describe(engine::Describe<Morza>& d);

protected:
    void awake() override;
    void start() override;

private:
    void colocar(CajaDeMadera& caja);
    void aplastar(CajaDeMadera& caja);
};

} // namespace game
