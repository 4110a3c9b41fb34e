// Ambience areas walked through by the player's capsule: child zones keep the sound, fades turn
// round from the volume they reached, a group already playing is not started twice; and a wall
// between a fixed source and the listener brings the source to a fifth in about a second.
#include "game/PlayerRig.h"

#include "effects/AudioCorrector.h"
#include "effects/CustomAmbientAudio.h"
#include "effects/CustomAmbientAudioZone.h"
#include "engine/audio/AudioComponents.h"

namespace {

using game::AmbientSoundState;
using game::CustomAmbientAudio;
using game_test::GameTest;

class Ambience : public GameTest {
protected:
    Ambience() {
        buildRig(0);
        run(0.1);
    }
    // An area around `centre` (a 6 m cube) with the house's ambience.
    CustomAmbientAudio& area(const std::string& name, const glm::vec3& centre,
                             const std::string& group = "ambience_house") {
        engine::GameObject& g = object(name, centre);
        g.addComponent<engine::BoxCollider>().setSize({6, 6, 6});
        auto& a = g.addComponent<CustomAmbientAudio>();
        a.ambient_sound_name = group;
        a.fadeInTime = 2.0f;
        a.fadeOutTime = 2.0f;
        return a;
    }
    // A child zone of the area, a 2 m cube at `centre`.
    engine::GameObject& zone(CustomAmbientAudio& main, const glm::vec3& centre) {
        engine::GameObject& z = object("Zona", centre, &main.transform());
        z.transform().setPosition(centre);
        z.addComponent<engine::BoxCollider>().setSize({2, 2, 2});
        z.getComponent<engine::BoxCollider>()->setIsTrigger(true);
        z.addComponent<engine::Rigidbody>().setIsKinematic(true);
        z.addComponent<game::CustomAmbientAudioZone>();
        return z;
    }
    // Walks along z (the way the player faces) with the joystick until the feet pass `z`, as a
    // player would: the controller's own moves carry it through the volumes.
    void walkTo(float z) {
        const float sign = z > player_->transform().position().z ? 1.0f : -1.0f;
        joystick_->SetOffset({0, 40 * sign});
        for (int frame = 0; frame < 600; ++frame) {
            if ((player_->transform().position().z - z) * sign >= 0.0f) break;
            engine_.runFrame(1.0 / 60.0);
        }
        joystick_->SetOffset({0, 0});
        run(0.05);
    }
    engine::AudioManager& audio() { return *audio_; }
};

TEST_F(Ambience, ChildZonesKeepTheAmbienceUntilThePlayerHasLeftThemAll) {
    // The house from z 3 to 9, its porch zone from 1.5 to 3.5 in front of it.
    CustomAmbientAudio& house = area("Casa", {0, 0, 6});
    engine::GameObject& porch = zone(house, {0, 0, 2.5f});
    run(0.1);
    EXPECT_TRUE(porch.getComponent<engine::BoxCollider>()->isTrigger());
    ASSERT_NE(porch.getComponent<engine::Rigidbody>(), nullptr)
        << "a zone needs a body of its own, or its trigger counts as the main volume";
    EXPECT_EQ(porch.getComponent<game::CustomAmbientAudioZone>()->main.get(), &house);

    walkTo(6); // through the porch into the house
    EXPECT_EQ(house.zoneCount, 2);
    ASSERT_TRUE(audio().isPlaying(house.currentSound));
    run(2.5);
    EXPECT_EQ(house._state, AmbientSoundState::PLAYING);
    EXPECT_FLOAT_EQ(house.currentVolume(), 1.0f);

    walkTo(3.2f); // inside both
    EXPECT_EQ(house.zoneCount, 3);
    walkTo(2.0f); // the porch only
    EXPECT_EQ(house.zoneCount, 1);
    run(3.0);
    EXPECT_EQ(house._state, AmbientSoundState::PLAYING);
    EXPECT_FLOAT_EQ(house.currentVolume(), 1.0f);

    walkTo(0);
    EXPECT_EQ(house.zoneCount, 0);
    EXPECT_EQ(house._state, AmbientSoundState::FADE_OUT);
    run(2.5);
    EXPECT_EQ(house._state, AmbientSoundState::NONE);
    EXPECT_FALSE(audio().isPlaying(house.currentSound));
}

TEST_F(Ambience, AFadeTurnsRoundFromTheVolumeItReached) {
    CustomAmbientAudio& house = area("Casa", {0, 0, 6});
    run(0.1);
    walkTo(4);
    run(0.5);
    const float reached = house.currentVolume();
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.6f);

    // Out again halfway: the fade-in goes on until the player is out, then turns round there.
    walkTo(1);
    EXPECT_EQ(house._state, AmbientSoundState::FADE_OUT);
    const float leaving = house.currentVolume();
    EXPECT_GT(leaving, reached - 0.05f) << "the fade-out does not start from silence";
    EXPECT_LT(leaving, 0.9f) << "nor from full volume";
    run(0.6);
    const float back = house.currentVolume();
    EXPECT_LT(back, leaving - 0.1f);
    EXPECT_GT(back, 0.0f);

    // Back in before the fade-out ends: the same voice fades in from where it is, and the
    // fade-out's pending end finds another state and leaves it playing.
    const engine::AudioVoice voice = house.currentSound;
    walkTo(3.5f);
    EXPECT_EQ(house._state, AmbientSoundState::FADE_IN);
    EXPECT_EQ(house.currentSound, voice);
    EXPECT_LT(house.currentVolume(), back + 0.15f);
    run(2.5);
    EXPECT_EQ(house._state, AmbientSoundState::PLAYING);
    EXPECT_TRUE(audio().isPlaying(voice));
    EXPECT_FLOAT_EQ(house.currentVolume(), 1.0f);
}

TEST_F(Ambience, AGroupAlreadyPlayingIsNotStartedTwice) {
    CustomAmbientAudio& first = area("Primera", {0, 0, 6}, "ambience_barn");
    CustomAmbientAudio& second = area("Segunda", {0, 0, 10}, "ambience_barn");
    run(0.1);
    walkTo(8); // both volumes overlap from z 7 to 9
    EXPECT_GT(first.zoneCount, 0);
    EXPECT_GT(second.zoneCount, 0);
    EXPECT_TRUE(audio().isPlaying(first.currentSound));
    EXPECT_FALSE(second.currentSound) << "the group plays: the second area started nothing";
    EXPECT_EQ(second._state, AmbientSoundState::FADE_IN);
}

TEST_F(Ambience, ACaptureFadesOutTheAreaThePlayerIsInAndLeavesSilentOnesSilent) {
    CustomAmbientAudio& house = area("Casa", {0, 0, 6});
    CustomAmbientAudio& far = area("Granero", {0, 0, 40}, "ambience_barn");
    run(0.1);
    walkTo(6);
    run(2.5);
    ASSERT_EQ(house._state, AmbientSoundState::PLAYING);
    player_->OnReceivePigAttack();
    for (int frame = 0; frame < 600 && house._state == AmbientSoundState::PLAYING; ++frame)
        engine_.runFrame(1.0 / 60.0);
    EXPECT_EQ(house._state, AmbientSoundState::FADE_OUT);
    EXPECT_EQ(far._state, AmbientSoundState::NONE) << "an area that was silent stays so";
}

TEST_F(Ambience, AnAreaThatGoesTakesItsLoopWithIt) {
    CustomAmbientAudio& house = area("Casa", {0, 0, 6});
    run(0.1);
    walkTo(6);
    const engine::AudioVoice voice = house.currentSound;
    ASSERT_TRUE(audio().isPlaying(voice));
    engine::destroy(&house.gameObject()); // its scene unloads, say
    run(0.1);
    EXPECT_FALSE(audio().isPlaying(voice));
}

class Occlusion : public GameTest {
protected:
    Occlusion() {
        object("Oyente").addComponent<engine::AudioListener>();
        engine::GameObject& radio = object("Radio", {0, 1, 10});
        source_ = &radio.addComponent<engine::AudioSource>();
        source_->clip = "TV";
        source_->loop = true;
        source_->volume = 0.8f;
        source_->play();
        corrector_ = &radio.addComponent<game::AudioCorrector>();
        corrector_->fuentes = {source_};
        run(0.1);
    }
    engine::AudioSource* source_ = nullptr;
    game::AudioCorrector* corrector_ = nullptr;
};

TEST_F(Occlusion, AWallBringsASourceToAFifthInAboutASecondAndBackWhenItGoes) {
    ASSERT_TRUE(source_->isPlaying());
    EXPECT_FLOAT_EQ(source_->volume, 0.8f) << "nothing between: the volume stays";
    engine::GameObject& wall = box("Pared", {0, 1, 5}, {4, 4, 0.2f});
    run(0.2);
    EXPECT_GT(source_->volume, 0.3f) << "the change is smooth, not a jump";
    run(0.8);
    EXPECT_NEAR(source_->volume, 0.8f * game::AudioCorrector::VOL, 0.01f);
    EXPECT_FLOAT_EQ(corrector_->volumenFinal, 0.16f);

    wall.setActive(false);
    run(1.0);
    EXPECT_NEAR(source_->volume, 0.8f, 0.01f);
}

TEST_F(Occlusion, OnlyWallsSolidElementsAndWalkableFloorsBlockTheLine) {
    struct Case {
        const char* layer;
        bool blocks;
    };
    for (const Case c : {Case{"Estatico", true}, Case{"ElementoConColision", true},
                         Case{"PisoAgente", true}, Case{"Player", false}, Case{"Default", false}}) {
        engine::GameObject& g = box("Obstaculo", {0, 1, 5}, {4, 4, 0.2f});
        g.setLayer(engine::Layers::nameToLayer(c.layer));
        engine::Physics::syncTransforms();
        EXPECT_EQ(game::AudioCorrector::blocked({0, 1, 10}, {0, 0, 0}), c.blocks) << c.layer;
        g.setActive(false);
        run(0.05);
    }
}

} // namespace
