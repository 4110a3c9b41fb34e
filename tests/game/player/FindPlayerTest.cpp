// Jugador::find answers from the player that woke last: it must still answer for the active
// scene only, and never with a player that is gone.
#include "game/PlayerRig.h"

namespace {

using game::Jugador;
using game_test::GameTest;

class FindPlayer : public GameTest {
protected:
    void SetUp() override {
        buildRig(1);
        run(0.1);
    }
    Jugador& newPlayer() { return object("OtroJugador").addComponent<Jugador>(); }
};

TEST_F(FindPlayer, AnswersForTheActiveSceneOnly) {
    ASSERT_EQ(Jugador::find(), player_);
    // Kept across the load, the player lives outside the new active scene.
    engine::dontDestroyOnLoad(player_->gameObject());
    engine_.scenes().loadEmptyScene();
    run(0.1);
    EXPECT_EQ(Jugador::find(), nullptr);
    Jugador& other = newPlayer();
    EXPECT_EQ(Jugador::find(), &other);
}

TEST_F(FindPlayer, ADestroyedPlayerIsNotFound) {
    ASSERT_EQ(Jugador::find(), player_);
    engine::destroy(&player_->gameObject());
    run(0.1);
    EXPECT_EQ(Jugador::find(), nullptr);
    Jugador& other = newPlayer();
    EXPECT_EQ(Jugador::find(), &other);
}

} // namespace
