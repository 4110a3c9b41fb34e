// The OpenAL backend on OpenAL Soft's loopback output: what the manager plays is really heard,
// louder near the listener than far away, and silent when paused or muted.
#include "AudioFixture.h"

#include "engine/audio/OpenAlBackend.h"

namespace {

double rms(engine::OpenAlBackend& out, int frames) {
    std::vector<float> mix;
    EXPECT_TRUE(out.render(mix, frames));
    double sum = 0.0;
    for (float s : mix)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(mix.size()));
}

class OpenAlLoopbackTest : public testing::Test {
protected:
    void SetUp() override {
        auto loop = engine::OpenAlBackend::openLoopback(22050);
        if (!loop) GTEST_SKIP() << "OpenAL Soft's loopback output is not available";
        output = loop.get();
        audio = std::make_unique<engine::AudioManager>(std::move(loop), 1);
        audio->setBankDirectory(audiotest::bankFolder());
        ASSERT_TRUE(audio->loadCuesText(audiotest::cueJson, "test cues"));
        audio->setListenerPose({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    }
    // Loudness of the cue played at `where`, after the voice has settled.
    double loudnessAt(const glm::vec3& where) {
        engine::AudioVoice v = audio->playCueAt("motor", where);
        EXPECT_TRUE(v);
        audio->sync();
        rms(*output, 1024);
        const double level = rms(*output, 4096);
        audio->stop(v);
        rms(*output, 1024);
        return level;
    }

    engine::OpenAlBackend* output = nullptr; // owned by the manager
    std::unique_ptr<engine::AudioManager> audio;
};

TEST_F(OpenAlLoopbackTest, AVoiceIsLouderNearTheListenerThanFarAway) {
    const double silence = rms(*output, 2048);
    const double near = loudnessAt({0, 0, 1.5f});
    const double far = loudnessAt({0, 0, 20.0f});
    const double behind = loudnessAt({0, 0, -20.0f}); // the mirrored z still measures distance
    EXPECT_LT(silence, 1e-4);
    EXPECT_GT(near, 0.01);
    EXPECT_GT(near, 4.0 * far);
    EXPECT_GT(far, 1e-4);
    EXPECT_NEAR(behind, far, 0.5 * far);
}

TEST_F(OpenAlLoopbackTest, ThePausedListenerAndAMutedBusAreSilent) {
    engine::AudioVoice v = audio->playCueAt("motor", {0, 0, 2});
    audio->sync();
    rms(*output, 1024);
    EXPECT_GT(rms(*output, 2048), 0.01);

    audio->setListenerPaused(true);
    rms(*output, 1024);
    EXPECT_LT(rms(*output, 2048), 1e-4);
    engine::AudioVoice late = audio->playCueAt("motor", {0, 0, 1}); // started while paused
    audio->sync();
    rms(*output, 1024);
    EXPECT_LT(rms(*output, 2048), 1e-4);
    audio->setListenerPaused(false);
    rms(*output, 1024);
    EXPECT_GT(rms(*output, 2048), 0.01);
    audio->stop(late);

    audio->setBusMuted(engine::AudioBus::Sound3D, true);
    audio->sync();
    rms(*output, 1024);
    EXPECT_LT(rms(*output, 2048), 1e-4);
    EXPECT_TRUE(audio->isPlaying(v));
}

} // namespace
