// PisoCrujiente: a creaking floor piece (its collider is tagged "creak"). On games with
// creaking floors a step on it makes a noise the butcher hears, at most once every 10 s.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PisoCrujiente : public engine::Behaviour {
    ENGINE_COMPONENT(PisoCrujiente, engine::Behaviour)
public:
    float lastCreakTime = 0.0f; // game seconds of the last creak; 0 at start

    void Creak();

    static void describe(engine::Describe<PisoCrujiente>& d);
};

} // namespace game
