// The second game-over sequence.
#include "story/GameOverController2.h"

namespace game {

// Adds a single step to the shared sequence: on the clip's StartVK event the butcher's model
// appears, or nothing happens if none is set.
void GameOverController2::OnStartVK() {
    if (vorhask) vorhask->setActive(true);
}

void GameOverController2::describe(engine::Describe<GameOverController2>& d) {
    d.doc("the second game-over sequence: the blows");
    d.field(ENGINE_MEMBER(vorhask)).doc("the butcher's model, shown when the clip calls");
    d.method(ENGINE_MEMBER(OnStartVK)).doc("shows the butcher");
}

} // namespace game
