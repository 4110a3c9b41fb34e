// Espejo: the mirror that hides the safe; the hammer or a shotgun shot breaks it.
#pragma once

#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Disparable.h"
#include "world/Elemento.h"

#include <vector>

namespace game {

class Espejo : public Elemento, public Disparable {
    ENGINE_COMPONENT(Espejo, Elemento)
public:
    std::vector<engine::Ref<engine::Rigidbody>> vidrios; // the shards
    engine::Ref<engine::AudioSource> fuente_de_sonido;
    engine::Ref<engine::BoxCollider> box_collider; // taken at creation
    bool ya_esta_roto = false;
    engine::Ref<engine::GameObject> cristales;
    engine::Ref<engine::GameObject> cristales_bordes;
    engine::Ref<engine::GameObject> cristal; // the intact glass

    void MyUpdate() override;
    void accion_general() override;
    void OnShoot(engine::Transform& /*hit*/) override { romper(); }
    void romper();

    static void describe(engine::Describe<Espejo>& d);

protected:
    void awake() override;
};

} // namespace game
