// Informacion: free text that a world element may carry.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class Informacion : public engine::Behaviour {
    ENGINE_COMPONENT(Informacion, engine::Behaviour)
public:
    std::string informacion;

    void fields(engine::FieldVisitor& v) override {
        Base::fields(v);
        v("informacion", informacion);
    }
};

} // namespace game
