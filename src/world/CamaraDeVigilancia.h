// CamaraDeVigilancia: the surveillance camera over the barn's watched zone. Once armed it sweeps
// the barn; the hammer or a shotgun hit breaks it for good, which silences its zone.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "player/Disparable.h"
#include "world/Elemento.h"

namespace game {

class CamaraDeVigilancia : public Elemento, public Disparable {
    ENGINE_COMPONENT(CamaraDeVigilancia, Elemento)
public:
    static constexpr float sparksSeconds = 0.8f;

    engine::Ref<engine::GameObject> zona_peligrosa; // the watched zone, its third child
    engine::Ref<engine::GameObject> camara_sana;    // the intact model, its first child
    engine::Ref<engine::GameObject> camara_rota;    // the broken model, its second child
    bool rota = false;
    engine::Ref<engine::GameObject> particulas; // the sparks, shown for a moment when it breaks
    engine::Ref<engine::Animator> animator;     // its sweep

    void MyUpdate() override;
    void accion_general() override;
    void OnShoot(engine::Transform& hit) override;
    void romper();
    void PlayAnimation();
    void desactivar_particulas();

    static void describe(engine::Describe<CamaraDeVigilancia>& d);

protected:
    void awake() override;
};

} // namespace game
