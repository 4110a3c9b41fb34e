// PisoCrujiente: a creaking floor piece (its collider is tagged "creak"). On games with
// creaking floors a step on it makes a noise the butcher hears, at most once every 10 s, and
// not in the first 10 s of its game.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PisoCrujiente : public engine::Behaviour {
    ENGINE_COMPONENT(PisoCrujiente, engine::Behaviour)
public:
    float lastCreakTime = 0.0f; // game seconds of the last creak, or of the piece's start

    void Creak();

    static void describe(engine::Describe<PisoCrujiente>& d);

protected:
    // The clock counts from the game this piece belongs to, not from the start of the run.
    void awake() override;
};

} // namespace game
