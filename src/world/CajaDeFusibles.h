// CajaDeFusibles: the fuse box. Its cover is an unstable part that must fall first; then the
// pliers cut the electric panel's first wire here.
#pragma once

#include "engine/anim/Animator.h"
#include "world/Elemento.h"
#include "world/Inestable.h"
#include "world/TrabaElectricidad.h"

namespace game {

class CajaDeFusibles : public Elemento {
    ENGINE_COMPONENT(CajaDeFusibles, Elemento)
public:
    engine::Ref<TrabaElectricidad> visor; // the electric panel, found in the scene
    engine::Ref<engine::Animator> animator;
    bool cortado = false;
    engine::Ref<Inestable> inestable; // the unstable part among its parent's children

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<CajaDeFusibles>& d);

protected:
    void awake() override;
    void start() override;

private:
    bool puedeCortarse() const;
};

} // namespace game
