// Tirador: a handle that opens what it belongs to (a drawer, a small door, a passage) once;
// what is kept inside can be taken only then.
#pragma once

#include "engine/anim/Animator.h"
#include "world/Elemento.h"

namespace game {

class Tirador : public Elemento {
    ENGINE_COMPONENT(Tirador, Elemento)
public:
    ENGINE_NESTED_ENUM(Tipo, Cajon, Puerta, Pasadiso, Otro)

    Tipo tipo = Tipo::Cajon;
    engine::Ref<engine::Animator> animator; // its own, or the nearest above it
    bool esta_abierto = false;
    engine::Ref<Elemento> objeto_guardado; // the element kept inside
    bool disableCollider = false;

    void accion_general() override;

    static void describe(engine::Describe<Tirador>& d);

protected:
    void awake() override;
    void start() override;
};

} // namespace game
