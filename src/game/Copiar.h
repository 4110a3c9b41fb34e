// Copiar: follows another object's world position and rotation every frame, after all movement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <string>
#include <vector>

namespace game {

// Detaches its object from its parent at the start, then writes the target's world pose onto it in
// lateUpdate, so that it picks up moves made earlier in the frame. Without a target the object
// stays where it was; validate warns of an unset one.
class Copiar : public engine::Behaviour {
    ENGINE_COMPONENT(Copiar, engine::Behaviour)
public:
    engine::Ref<engine::Transform> objetivo;

    static void describe(engine::Describe<Copiar>& d) {
        d.doc("follows another object's world pose every frame, after all movement");
        d.field(ENGINE_MEMBER(objetivo)).doc("the object followed");
    }
    std::vector<std::string> validate() const override {
        std::vector<std::string> warnings = Base::validate();
        if (!objetivo) warnings.push_back("objetivo is not set");
        return warnings;
    }

protected:
    void start() override;
    void lateUpdate() override;
};

} // namespace game
