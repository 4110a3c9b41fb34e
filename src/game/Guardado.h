// Guardado: puts its object at a fixed local place under another object when the scene starts.
// SetPositionAndRotation records the current place (an authoring aid; no game code calls it).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class Guardado : public engine::Behaviour {
    ENGINE_COMPONENT(Guardado, engine::Behaviour)
public:
    engine::Ref<engine::Transform> padre;
    glm::vec3 posicion_local{0.0f};
    glm::vec3 rotacion_local{0.0f}; // Euler angles, degrees

    void SetPositionAndRotation();

    static void describe(engine::Describe<Guardado>& d);

protected:
    void awake() override;
};

} // namespace game
