// Informacion: free text that a world element may carry.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class Informacion : public engine::Behaviour {
    ENGINE_COMPONENT(Informacion, engine::Behaviour)
public:
    std::string informacion;

    static void describe(engine::Describe<Informacion>& d) {
        d.doc("free text that a world element carries");
        d.field(ENGINE_MEMBER(informacion)).doc("the text");
    }
};

} // namespace game
