// What the tape and television effects hand the renderer image by image: the tape's jitter
// (steady at offset 0 but for rare single-image jumps, bounded otherwise), its shader choice,
// and the television's resolution set from its slider.
#include "game/PlayerRig.h"

#include "effects/TVCanvasControl.h"
#include "effects/TV_Effect.h"
#include "effects/VHS_Effect.h"

namespace {

using game_test::GameTest;

// Fixture with a single camera object, made at the first call of camera() and shared by the
// effects a test adds to it. The tests ask an effect for its image's material with renderImage()
// and read the shader and the values set on it, so nothing has to be drawn.
class ScreenEffects : public GameTest {
protected:
    engine::GameObject& camera() {
        if (!camera_) {
            camera_ = &object("Camara");
            camera_->addComponent<engine::Camera>();
        }
        return *camera_;
    }
    engine::GameObject* camera_ = nullptr;
};

TEST_F(ScreenEffects, AtOffsetZeroTheTapeIsSteadyButForRareSingleImageJumps) {
    auto& tape = camera().addComponent<game::VHS_Effect>();
    tape._verticalOffset = 0.0f;
    const int images = 15000;
    int jumps = 0, longest = 0, run = 0;
    for (int i = 0; i < images; ++i) {
        const float y = tape.renderImage()->getFloat("_OffsetPosY");
        ASSERT_LE(std::abs(y), 0.5f);
        if (y != 0.0f) {
            ++jumps;
            // The run grows before it is compared: offsets 0, 0.3, 0.1, 0 take it to 1, then 2,
            // then back to 0, and longest stays 2.
            longest = std::max(longest, ++run);
        } else {
            run = 0;
        }
    }
    // One image in 150 on average: about 100 in 15000.
    EXPECT_GT(jumps, 50);
    EXPECT_LT(jumps, 170);
    EXPECT_LE(longest, 2) << "a jump lasts one image (two in a row only by chance)";
}

TEST_F(ScreenEffects, ANonZeroOffsetJittersWithinItself) {
    for (const float v : {0.076f, -0.2f}) {
        auto& tape = camera().addComponent<game::VHS_Effect>();
        tape._verticalOffset = v;
        // Both start outside the tested ranges, so the first image replaces them.
        float lo = 1.0f, hi = -1.0f;
        for (int i = 0; i < 2000; ++i) {
            const float y = tape.renderImage()->getFloat("_OffsetPosY");
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        // The range runs between 0 and the offset on whichever side that lies: -0.2 allows -0.2 to
        // 0, and 0.076 allows 0 to 0.076 with a spread above 0.0608.
        EXPECT_GE(lo, std::min(0.0f, v)) << v;
        EXPECT_LE(hi, std::max(0.0f, v)) << v;
        EXPECT_GT(hi - lo, 0.8f * std::abs(v)) << "it moves over the whole range " << v;
        // The tape goes before the next offset adds its own to the same camera.
        engine::destroy(&tape);
        run(0.0);
    }
}

TEST_F(ScreenEffects, TheTapeChoosesItsShaderAndTheTelevisionFollowsItsSlider) {
    auto& tape = camera().addComponent<game::VHS_Effect>();
    EXPECT_EQ(tape.renderImage()->shader(), game::VHS_Effect::kShader);
    tape._scan = true;
    tape._adjustLines = 3.0f;
    const engine::ShaderMaterial* lined = tape.renderImage();
    EXPECT_EQ(lined->shader(), game::VHS_Effect::kShaderWithLines);
    EXPECT_FLOAT_EQ(lined->getFloat("_ScanLines"), 3.0f);
    EXPECT_NE(lined->getTexture("_SecondaryTex"), nullptr) << "the grain texture is made";

    auto& tv = camera().addComponent<game::TV_Effect>();
    auto& slider = object("Mando").addComponent<game::TVCanvasControl>();
    slider._tv = &tv;
    // The value travels from the slider's control through _tv to the material's resScale.
    slider.Resolution(6.0f);
    const engine::ShaderMaterial* m = tv.renderImage();
    EXPECT_EQ(m->shader(), game::TV_Effect::kShader);
    EXPECT_FLOAT_EQ(m->getFloat("resScale"), 6.0f);
    // Compared with the field and not with a number, so a new default needs no change here.
    EXPECT_FLOAT_EQ(m->getFloat("hardScan"), tv._hardScan);
    EXPECT_TRUE(tv.keepsAtLowQuality());
}

} // namespace
