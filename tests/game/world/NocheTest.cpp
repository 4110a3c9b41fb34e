// The night look: taken over while the component is enabled, the scene's own look given back
// when it goes, so a scene loaded after the farm is not left in the dark.
#include "world/Noche.h"
#include "engine/render/RenderSettings.h"
#include "game/PlayerRig.h"

namespace {

using game_test::GameTest;

class NocheTest : public GameTest {
protected:
    NocheTest() {
        engine::renderSettings().ambientLight = kDay;
        engine::renderSettings().fogColor = kDayFog;
    }
    ~NocheTest() override {
        engine::renderSettings().ambientLight = {0.25f, 0.25f, 0.28f, 1.0f};
        engine::renderSettings().fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    }
    static constexpr engine::Color kDay{0.3f, 0.3f, 0.3f, 1.0f};
    static constexpr engine::Color kDayFog{0.6f, 0.6f, 0.6f, 1.0f};
};

TEST_F(NocheTest, TheNightLooksOnlyWhileEnabledAndGivesBackTheLookItFound) {
    engine::GameObject& g = object("Noche");
    g.setActive(false); // its fields are set before it wakes, as a scene file does
    auto& night = g.addComponent<game::Noche>();
    night.ambientLight = {0.05f, 0.06f, 0.09f, 1.0f};
    night.fogColor = {0.01f, 0.01f, 0.02f, 1.0f};
    EXPECT_EQ(engine::renderSettings().ambientLight, kDay);
    g.setActive(true);
    run(0.05);
    EXPECT_EQ(engine::renderSettings().ambientLight, night.ambientLight);
    EXPECT_EQ(engine::renderSettings().fogColor, night.fogColor);

    night.setEnabled(false);
    EXPECT_EQ(engine::renderSettings().ambientLight, kDay);
    EXPECT_EQ(engine::renderSettings().fogColor, kDayFog);
    // Enabled again after something else changed the look: that is the look given back later.
    const engine::Color dusk{0.15f, 0.15f, 0.2f, 1.0f};
    engine::renderSettings().ambientLight = dusk;
    night.setEnabled(true);
    EXPECT_EQ(engine::renderSettings().ambientLight, night.ambientLight);
    engine::destroy(&g);
    run(0.05);
    EXPECT_EQ(engine::renderSettings().ambientLight, dusk);
}

} // namespace
