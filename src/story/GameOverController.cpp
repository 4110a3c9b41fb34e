// The kitchen game-over sequence.
#include "story/GameOverController.h"

namespace game {

// Gives the butcher's subtitle and voice the same 9 s delay, so change both together to keep them
// matched; the breathing has no delay.
void GameOverController::begin() {
    Subtitle("vk_voice_gameover_01", 10.0f, 9.0f);
    PlayAt("vorhask_gameover_leg", vorhask ? &vorhask->transform() : nullptr, 1.0f, 9.0f);
    Play("respiracion");
}

void GameOverController::describe(engine::Describe<GameOverController>& d) {
    d.doc("the first game-over sequence: the kitchen");
    d.field(ENGINE_MEMBER(vorhask)).doc("the butcher's model");
}

} // namespace game
