// Posicionar: copies another object's world position and/or rotation when the scene asks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace game {

class Posicionar : public engine::Behaviour {
    ENGINE_COMPONENT(Posicionar, engine::Behaviour)
public:
    engine::Ref<engine::Transform> objetivo;
    bool copiarPosicion = false;
    bool copiarRotacion = false;

    void Copiar();

    static void describe(engine::Describe<Posicionar>& d);
    std::vector<std::string> validate() const override;
};

} // namespace game
