// A picture from inside the living room's wardrobe at night: the wardrobe's dark inside all
// round, and the room seen through the gap between its doors, with the butcher standing in the
// room. The gap must show the room: the middle column is brighter than the wardrobe's inside,
// and the butcher changes it. VORHASK_SAVE_PICTURES keeps the picture to look at.
#include "GameScenePictures.h"

#include "characters/FastHide.h"
#include "characters/VorhaskBehaviour.h"
#include "player/Jugador.h"
#include "ui/SimpleCamController.h"

namespace {

using engine::Bitmap;
using game::VorhaskBehaviour;

class HidingPictures : public game_test::GameScenePictures {
protected:
    // Mean brightness of a rectangle of the picture, in pixels.
    static float mean(const Bitmap& b, int x0, int y0, int x1, int y1) {
        float sum = 0.0f;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                sum += brightness(b.pixel(x, y));
                ++n;
            }
        return sum / static_cast<float>(std::max(n, 1));
    }
};

TEST_F(HidingPictures, FromInsideTheWardrobeTheRoomShowsThroughTheGap) {
    engine.runFor(1.0, 1.0 / 60.0); // the butcher is reset 1 s into the game
    VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get();
    game::Jugador* player = game::Jugador::find();
    ASSERT_TRUE(butcher && player);
    player->entranceCompleted = true;
    // The butcher stands in the living room, right in front of the wardrobe, still.
    butcher->teleport({-5.3f, 0.0f, 11.2f});
    butcher->BlockVorhask();
    butcher->transform().setEulerAngles({0, 0, 0});
    // The player walks up to the wardrobe and hides.
    player->transform().setPosition({-5.4f, 0.93f, 12.6f});
    engine.runFor(0.3, 1.0 / 60.0);
    ASSERT_NE(player->currentFastHidding.get(), nullptr) << "the wardrobe's volume";
    ASSERT_TRUE(game::FastHide::Esconderse(player));
    engine.runFor(0.5, 1.0 / 60.0);

    const Bitmap inside = frame();
    const int w = kWidth, h = kHeight;
    const float gap = mean(inside, w / 2 - 4, h / 4, w / 2 + 4, 3 * h / 4);
    // The left quarter: the display's buttons stand on the right.
    const float sides = mean(inside, 0, 0, w / 4, h);
    EXPECT_LT(sides, 0.12f) << "the wardrobe's inside is dark";
    EXPECT_GT(gap, sides + 0.02f) << "the room shows through the gap";

    butcher->gameObject().setActive(false);
    engine.runFrame(0.0);
    const Bitmap empty = frame();
    butcher->gameObject().setActive(true);
    float change = 0.0f;
    int n = 0;
    for (int y = h / 4; y < 3 * h / 4; ++y)
        for (int x = w / 2 - 8; x < w / 2 + 8; ++x) {
            const engine::Color a = inside.pixel(x, y), b = empty.pixel(x, y);
            change += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            ++n;
        }
    EXPECT_GT(change / static_cast<float>(n), 0.005f) << "he is seen through the gap";
}

} // namespace
