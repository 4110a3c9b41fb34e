// Copiar: follows another object's world position and rotation every frame, after all movement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class Copiar : public engine::Behaviour {
    ENGINE_COMPONENT(Copiar, engine::Behaviour)
public:
    engine::Ref<engine::Transform> objetivo;

    static void describe(engine::Describe<Copiar>& d) {
        d.field(ENGINE_MEMBER(objetivo));
    }

protected:
    void start() override;
    void lateUpdate() override;
};

} // namespace game
