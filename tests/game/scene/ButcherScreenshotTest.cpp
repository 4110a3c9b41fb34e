// Pictures of the butcher in the game scene at night: standing at the corridor's doorway upstairs,
// running at the player across the living room, and lying knocked out. Each picture is checked
// against the same view with his object switched off: he must change the middle of the view,
// where the player looks at him. VORHASK_SAVE_PICTURES keeps them to look at.
#include "GameScenePictures.h"

#include "characters/VorhaskBehaviour.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

using engine::Bitmap;
using game::VorhaskBehaviour;
using S = VorhaskBehaviour::VorhaskState;

class ButcherPictures : public game_test::GameScenePictures {
protected:
    void SetUp() override {
        GameScenePictures::SetUp();
        if (HasFatalFailure()) return;
        engine.runFor(1.0, 1.0 / 60.0); // he is reset 1 s into the game
        butcher = VorhaskBehaviour::instance.get();
        player = game::Jugador::find();
        ASSERT_TRUE(butcher && player);
        player->entranceCompleted = true;
    }
    // The player at `at`, the view turned to `target`.
    void lookFrom(const glm::vec3& at, const glm::vec3& target) {
        player->transform().setPosition(at);
        engine.runFrame(1.0 / 60.0);
        game::SimpleCamController* look = game::SimpleCamController::instance.get();
        ASSERT_NE(look, nullptr);
        const glm::vec3 d = target - look->transform().position();
        look->desiredX = glm::degrees(std::atan2(d.x, d.z));
        look->desiredY = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
        engine.runFor(0.6, 1.0 / 60.0);
    }
    // How much he changes the middle of the view: the mean colour difference there.
    float presence() {
        const Bitmap with = frame();
        butcher->gameObject().setActive(false);
        engine.runFrame(0.0);
        const Bitmap without = frame();
        butcher->gameObject().setActive(true);
        float sum = 0.0f;
        int n = 0;
        for (int y = kHeight / 4; y < 3 * kHeight / 4; y += 2)
            for (int x = kWidth / 4; x < 3 * kWidth / 4; x += 2) {
                const engine::Color a = with.pixel(x, y), b = without.pixel(x, y);
                sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                ++n;
            }
        return sum / static_cast<float>(n);
    }
    VorhaskBehaviour* butcher = nullptr;
    game::Jugador* player = nullptr;
};

TEST_F(ButcherPictures, HeIsSeenInTheCorridorInTheChaseAndKnockedOut) {
    // Upstairs, at the doorway between the corridor and the bedroom, still.
    butcher->teleport({-4.0f, 3.0f, 12.3f});
    butcher->BlockVorhask();
    lookFrom({0.8f, 3.93f, 9.5f}, {-4.0f, 4.6f, 12.3f});
    EXPECT_GT(presence(), 0.005f) << "in the corridor";

    // Across the living room, running at the player.
    butcher->ResetVorhask();
    butcher->teleport({-3.5f, 0.0f, 12.5f});
    butcher->lastTimeSeenPlayer = -20.0f;
    lookFrom({0.5f, 0.93f, 5.5f}, {-3.5f, 1.6f, 12.5f});
    for (int i = 0; i < 240 && butcher->state() != S::FOLLOWING_TARGET; ++i)
        engine.runFrame(1.0 / 60.0);
    ASSERT_EQ(butcher->state(), S::FOLLOWING_TARGET);
    engine.runFor(0.8, 1.0 / 60.0);
    lookFrom(player->transform().position(),
             butcher->transform().position() + glm::vec3(0, 1.6f, 0));
    EXPECT_GT(presence(), 0.005f) << "in the chase";

    // Shot: his bones fall and lie on the floor.
    butcher->OnShoot(butcher->ragdollJoints[2].rb->transform());
    engine.runFor(2.0, 1.0 / 60.0);
    ASSERT_EQ(butcher->state(), S::DEAD);
    const glm::vec3 chest = butcher->ragdollJoints[2].rb->transform().position();
    EXPECT_LT(chest.y, 0.8f) << "the chest lies low";
    lookFrom(player->transform().position(), chest);
    EXPECT_GT(presence(), 0.005f) << "knocked out";
}

} // namespace
