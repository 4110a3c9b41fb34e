// GameOverController: the first game-over sequence, the kitchen: the butcher takes the
// player's leg; his line comes 9 s in.
#pragma once

#include "story/GameOverSequence.h"

namespace game {

class GameOverController : public GameOverSequence {
    ENGINE_COMPONENT(GameOverController, GameOverSequence)
public:
    engine::Ref<engine::GameObject> vorhask; // the butcher's model

    static void describe(engine::Describe<GameOverController>& d);

protected:
    void begin() override;
};

} // namespace game
