// The audio manager inside the engine loop: 3D voices follow their transforms, the listener
// follows the AudioListener, and AudioSource components own their voice.
#include "AudioFixture.h"

#include "engine/audio/AudioComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

using audiotest::AudioTest;

// Puts the manager of the base fixture into an engine as a system, so runFrame moves the audio on
// and no test calls advance() or sync() itself.
class AudioInEngineTest : public AudioTest {
protected:
    AudioInEngineTest() { engine.addSystem(&audio); }
    // The engine is a member of this class and goes before the base's manager does. Removing the
    // system here, while both still exist, keeps the engine from holding a pointer to it any
    // longer.
    ~AudioInEngineTest() override { engine.removeSystem(&audio); }
    engine::GameObject& make(const char* name) {
        return engine.scenes().activeScene().createObject(name);
    }
    engine::Engine engine{3};
};

TEST_F(AudioInEngineTest, AttachedVoicesFollowAndEndWithTheirObject) {
    engine::GameObject& pig = make("Pig");
    // The position is passed on for a 2D cue as well; only the spatial flag tells the backend
    // whether to use it.
    engine::AudioVoice step = audio.playCueAttached("hum", pig.transform());
    pig.transform().setPosition({4, 0, 2});
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(backend->lastParams().position, glm::vec3(4, 0, 2));
    EXPECT_TRUE(backend->lastParams().spatial == false); // "hum" is a 2D cue: no place
    engine::AudioVoice placed = audio.playCueAttached("step", pig.transform());
    pig.transform().setPosition({5, 0, 2});
    engine.runFrame(1.0 / 60.0);
    EXPECT_TRUE(backend->lastParams().spatial);
    EXPECT_EQ(backend->lastParams().position, glm::vec3(5, 0, 2));

    // Nobody stops the voices: they end because the object they are attached to is gone. Neither
    // could have run out by itself, as "hum" loops and the shortest "step" lasts about 0.45 s, far
    // more than these few frames.
    engine::destroy(&pig);
    engine.runFrame(1.0 / 60.0);
    engine.runFrame(1.0 / 60.0);
    EXPECT_FALSE(audio.isPlaying(step));
    EXPECT_FALSE(audio.isPlaying(placed));
}

TEST_F(AudioInEngineTest, TheListenerIsTheLastEnabledAudioListener) {
    engine::GameObject& first = make("Camera");
    engine::GameObject& second = make("CutsceneCamera");
    first.transform().setPosition({1, 2, 3});
    second.transform().setPosition({9, 9, 9});
    first.addComponent<engine::AudioListener>();
    // Both listeners are enabled and the one added last wins. Disabling it hands the place back to
    // the first, without the first being touched.
    auto& other = second.addComponent<engine::AudioListener>();
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(backend->listenerPosition(), glm::vec3(9, 9, 9));
    other.setEnabled(false);
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(backend->listenerPosition(), glm::vec3(1, 2, 3));

    // The pause is static and reaches the manager without a component instance. It is lifted again
    // before the test ends.
    engine::AudioListener::setPause(true);
    EXPECT_TRUE(audio.listenerPaused());
    engine::AudioListener::setPause(false);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(AudioInEngineTest, AnAudioSourcePlaysWhenEnabledAndStopsWhenDisabled) {
    engine::GameObject& dog = make("Dog");
    auto& bark = dog.addComponent<engine::AudioSource>();
    bark.clip = "shot"; // a one-shot cue, looped by the source
    bark.loop = true;
    // The clip and the loop flag were set after the component was added, so it is switched off and
    // on to start playing with them.
    bark.setEnabled(false);
    bark.setEnabled(true);
    ASSERT_TRUE(bark.isPlaying());
    // Two seconds is four times the half-second clip, so only the source's own loop flag can keep
    // it playing.
    engine.runFor(2.0);
    EXPECT_TRUE(bark.isPlaying());

    bark.setVolume(0.25f); // the occlusion lowers it while it plays
    engine.runFrame(1.0 / 60.0);
    // Neither the cue nor its group sets a volume, so the source's 0.25 is all that is left in the
    // gain.
    EXPECT_FLOAT_EQ(audio.outputGain(bark.voice()), 0.25f);
    bark.mute = true;
    // mute is a plain field and was written directly; this call tells the source that its fields
    // have changed. The voice goes on at gain 0.
    bark.onFieldsChanged();
    engine.runFrame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(audio.outputGain(bark.voice()), 0.0f);

    bark.setEnabled(false);
    EXPECT_FALSE(bark.isPlaying());
    EXPECT_FALSE(audio.isCuePlaying("shot"));

    // With playOnAwake off, enabling alone stays silent, and the source waits for Play, called
    // here by name.
    bark.playOnAwake = false;
    bark.setEnabled(true);
    EXPECT_FALSE(bark.isPlaying());
    bark.callMethod("Play");
    EXPECT_TRUE(bark.isPlaying());
}

TEST(AudioComponents, AreRegisteredUnderTheirNames) {
    engine::ComponentRegistry registry;
    engine::registerAudioComponents(registry);
    for (const char* name : {"AudioSource", "AudioListener", "Behaviour"})
        EXPECT_NE(registry.find(name), nullptr) << name;
    // create() hands back the base type, so the cast proves that the name leads to the real class.
    std::unique_ptr<engine::Component> made = registry.find("AudioSource")->create();
    EXPECT_NE(dynamic_cast<engine::AudioSource*>(made.get()), nullptr);
}

} // namespace
