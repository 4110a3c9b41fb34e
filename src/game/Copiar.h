// Copiar: follows another object's world position and rotation every frame, after all movement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class Copiar : public engine::Behaviour {
    ENGINE_COMPONENT(Copiar, engine::Behaviour)
public:
    engine::Ref<engine::Transform> objetivo;

    void fields(engine::FieldVisitor& v) override {
        Base::fields(v);
        v("objetivo", objetivo);
    }

protected:
    void start() override;
    void lateUpdate() override;
};

} // namespace game
