// The audio manager's bookkeeping over the null backend: plays, delays, stops, fades, buses,
// the listener pause, and what a bad request does.
#include "AudioFixture.h"

#include "engine/core/Log.h"

#include <set>

namespace {

using audiotest::AudioTest;
using engine::AudioBus;
using engine::AudioVoice;
using engine::VoiceState;

// On one time line: the delay ends at 0.5 s and the clip at 1.0 s, while the steps stop at 0.3,
// 0.6 and 1.05 s.
TEST_F(AudioTest, DelayedPlayWaitsThenStartsOnTime) {
    // The arguments after the cue are the volume and the delay in seconds.
    AudioVoice v = audio.playCue("shot", 1.0f, 0.5f);
    ASSERT_TRUE(v);
    EXPECT_EQ(audio.state(v), VoiceState::Delayed);
    EXPECT_TRUE(audio.isCuePlaying("shot")); // a waiting voice already counts
    EXPECT_EQ(backend->activeVoices(), 0);

    audio.advance(0.3f);
    EXPECT_EQ(audio.state(v), VoiceState::Delayed);
    EXPECT_EQ(backend->activeVoices(), 0);

    // The step crosses the start. What is left of it, 0.6 - 0.5 = 0.1 s, counts as playing time,
    // so a delayed sound does not slip to the next frame.
    audio.advance(0.3f); // 0.1 s past the delay
    EXPECT_EQ(audio.state(v), VoiceState::Playing);
    EXPECT_EQ(backend->activeVoices(), 1);
    EXPECT_NEAR(audio.playbackTime(v), 0.1, 1e-4);

    audio.advance(0.45f); // the half-second clip is over at 1.0 s
    EXPECT_EQ(audio.state(v), VoiceState::None);
    EXPECT_EQ(backend->activeVoices(), 0);
}

// The life of a one-shot is its length divided by its pitch: "fast" is 1 s at pitch 2 and so ends
// with "shot" at 0.5 s. The checks at 0.45 and 0.55 s stand on both sides of that.
TEST_F(AudioTest, OneShotsLiveAsLongAsTheirClipAtTheirPitchAndLoopsUntilStopped) {
    AudioVoice shot = audio.playCue("shot"); // 0.5 s
    AudioVoice fast = audio.playCue("fast"); // 1 s at pitch 2
    AudioVoice hum = audio.playCue("hum");   // loop
    run(0.45);
    EXPECT_TRUE(audio.isPlaying(shot));
    EXPECT_TRUE(audio.isPlaying(fast));
    run(0.1);
    EXPECT_FALSE(audio.isPlaying(shot));
    EXPECT_FALSE(audio.isPlaying(fast));
    EXPECT_FALSE(audio.isCuePlaying("shot"));
    run(10.0);
    EXPECT_TRUE(audio.isPlaying(hum));
    EXPECT_TRUE(audio.isGroupPlaying("ambience"));
    EXPECT_LT(audio.playbackTime(hum), 0.5); // wrapped round
    audio.stop(hum);
    EXPECT_FALSE(audio.isGroupPlaying("ambience"));
}

// A slot number alone does not identify a voice, since slots are reused. A handle must also tell
// which play it belongs to, or late calls from an old owner would hit a stranger's sound.
TEST_F(AudioTest, AStaleHandleNeverReachesTheVoiceThatReusedItsSlot) {
    AudioVoice old = audio.playCue("shot");
    audio.stop(old);
    AudioVoice fresh = audio.playCue("hum");
    EXPECT_EQ(fresh.slot, old.slot); // the slot is reused...
    audio.stop(old);                 // ...but the old handle does nothing to it
    // A fade to 0 over no time would silence the new voice at once, so its volume of 1 below shows
    // that the call was ignored.
    audio.fade(old, 0.0f, 0.0f);
    EXPECT_TRUE(audio.isPlaying(fresh));
    EXPECT_FLOAT_EQ(audio.volume(fresh), 1.0f);
    EXPECT_FALSE(audio.isPlaying(old));
}

TEST_F(AudioTest, StopByCueGroupAndTransformOnlyTouchesThoseVoices) {
    // This engine only supplies transforms. The manager is not one of its systems and no frame is
    // run.
    engine::Engine engine(1);
    auto& butcher = engine.scenes().activeScene().createObject("Butcher").transform();
    auto& pig = engine.scenes().activeScene().createObject("Pig").transform();

    AudioVoice shot = audio.playCue("shot");
    AudioVoice far = audio.playCueAt("shot_far", glm::vec3(3, 0, 0));
    AudioVoice hum = audio.playCue("hum");
    AudioVoice onButcher = audio.playCueAttached("step", butcher);
    // Given a transform, playCueAt takes only the place from it. playCueAttached ties the voice to
    // the transform, and that tie is what stopAttached looks for.
    AudioVoice placedAtButcher = audio.playCueAt("step", butcher);
    AudioVoice onPig = audio.playCueAttached("step", pig, 1.0f, 2.0f); // still delayed

    audio.stopCue("shot");
    EXPECT_FALSE(audio.isPlaying(shot));
    EXPECT_TRUE(audio.isPlaying(far)); // same group, other cue

    audio.stopAttached(butcher);
    EXPECT_FALSE(audio.isPlaying(onButcher));
    EXPECT_TRUE(audio.isPlaying(placedAtButcher)); // placed there, not attached
    EXPECT_TRUE(audio.isPlaying(onPig));

    audio.stopGroup("shots");
    EXPECT_FALSE(audio.isPlaying(far));
    EXPECT_TRUE(audio.isPlaying(hum));

    audio.stopAttached(pig); // a delayed voice goes too
    EXPECT_FALSE(audio.isPlaying(onPig));

    // "hum" and the step placed at the butcher are still playing here. Both counts must reach
    // zero, the manager's own and the backend's.
    audio.stopAll();
    EXPECT_EQ(audio.playingVoiceCount(), 0);
    EXPECT_EQ(backend->activeVoices(), 0);
}

TEST_F(AudioTest, FadesByCueAndGroupMoveVolumeLinearlyAndKeepPlaying) {
    AudioVoice hum = audio.playCue("hum");
    AudioVoice wind = audio.playCue("wind", 0.2f);
    AudioVoice other = audio.playCue("drone");

    // Halfway through, "wind" has gone from 0.2 to 0.6 on its way to 1. "hum" would stay at 1
    // under the group fade, but the cue fade replaces it and brings it to 0.5.
    audio.fadeGroup("ambience", 1.0f, 1.0f);
    audio.fadeCue("hum", 0.0f, 1.0f); // the last fade of a voice wins
    run(0.5);
    EXPECT_NEAR(audio.volume(hum), 0.5f, 1e-3);
    EXPECT_NEAR(audio.volume(wind), 0.6f, 1e-3);
    EXPECT_FLOAT_EQ(audio.volume(other), 1.0f);
    // The fades are over by now, 1.5 s in, and the volumes rest exactly on their targets instead
    // of running past them.
    run(1.0);
    EXPECT_FLOAT_EQ(audio.volume(hum), 0.0f);
    EXPECT_FLOAT_EQ(audio.volume(wind), 1.0f);
    EXPECT_TRUE(audio.isPlaying(hum)); // a fade to silence does not stop

    // What reaches the output: the voice, the cue and the group's configured 0.5.
    EXPECT_FLOAT_EQ(audio.outputGain(wind), 0.5f);
    // The new volume replaces the configured 0.5 and is not multiplied with it, which would give
    // 0.15. The gain is read after a sync().
    audio.setGroupVolume("ambience", 0.3f);
    audio.sync();
    EXPECT_FLOAT_EQ(audio.outputGain(wind), 0.3f);
}

// Four kinds of progress run side by side here: a clip, a delay, a fade and a playlist.
TEST_F(AudioTest, ListenerPauseStopsEveryTimeBasedProgressUntilResumed) {
    AudioVoice playing = audio.playCue("shot");
    AudioVoice delayed = audio.playCue("shot", 1.0f, 0.2f);
    AudioVoice fading = audio.playCue("hum");
    audio.fade(fading, 0.0f, 1.0f);
    audio.playlistController().start("Game");
    run(0.1);

    audio.setListenerPaused(true);
    EXPECT_TRUE(backend->paused());
    // Five seconds would be enough to end the shot, the delay and the fade, so the figures of 0.1
    // s must be found unchanged.
    run(5.0);
    EXPECT_NEAR(audio.playbackTime(playing), 0.1, 1e-4);
    EXPECT_EQ(audio.state(delayed), VoiceState::Delayed);
    EXPECT_NEAR(audio.volume(fading), 0.9f, 1e-3);
    EXPECT_TRUE(audio.playlistController().isPlaying());
    EXPECT_EQ(audio.playlistController().trackIndex(), 0);

    audio.setListenerPaused(false);
    EXPECT_FALSE(backend->paused());
    // Progress picks up where it stopped: 0.1 + 0.2 = 0.3 s in all. That is past the delay of 0.2
    // s and takes the fade from 0.9 to 0.7.
    run(0.2);
    EXPECT_EQ(audio.state(delayed), VoiceState::Playing);
    EXPECT_NEAR(audio.playbackTime(playing), 0.3, 1e-4);
    EXPECT_NEAR(audio.volume(fading), 0.7f, 1e-3);
}

// The sound buses and the playlists are muted in turn, each time checking that the other side
// keeps its gain.
TEST_F(AudioTest, SoundBusesAndPlaylistsMuteIndependently) {
    AudioVoice voice2d = audio.playCue("shot");
    AudioVoice voice3d = audio.playCueAt("step", glm::vec3(1, 0, 0));
    AudioVoice ambience = audio.playCue("hum");
    engine::PlaylistController& music = audio.playlistController();
    music.start("Menu");
    audio.sync();
    const AudioVoice track = music.voice();
    ASSERT_TRUE(audio.isPlaying(track));
    // The playlist's own volume of 0.8 is all that lowers the track.
    EXPECT_FLOAT_EQ(audio.outputGain(track), 0.8f);

    // The Music bus is left out on purpose of the check: the track must stay at 0.8.
    for (AudioBus bus : {AudioBus::Sound2D, AudioBus::Sound3D, AudioBus::Ambient3D})
        audio.setBusMuted(bus, true);
    audio.sync();
    EXPECT_FLOAT_EQ(audio.outputGain(voice2d), 0.0f);
    EXPECT_FLOAT_EQ(audio.outputGain(voice3d), 0.0f);
    EXPECT_FLOAT_EQ(audio.outputGain(ambience), 0.0f);
    EXPECT_FLOAT_EQ(audio.outputGain(track), 0.8f);
    EXPECT_TRUE(audio.isPlaying(voice2d)); // muted, still running

    for (AudioBus bus : {AudioBus::Sound2D, AudioBus::Sound3D, AudioBus::Ambient3D})
        audio.setBusMuted(bus, false);
    // Unmuting brings back the gains from before, with "hum" at the 0.5 of its group. The playlist
    // is now silent but still counts as playing.
    audio.setPlaylistsMuted(true);
    audio.sync();
    EXPECT_FLOAT_EQ(audio.outputGain(track), 0.0f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(audio.outputGain(voice2d), 1.0f);
    EXPECT_FLOAT_EQ(audio.outputGain(ambience), 0.5f);
}

// A failed play gives an empty handle. The log gets one line per name however often it is asked
// for, so a cue played each frame cannot flood it.
TEST_F(AudioTest, AnUnknownCueOrMissingClipIsLoggedOnceAndPlaysNothing) {
    engine::LogCapture log(true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(audio.playCue("no_such_cue"));
        // This cue is defined, but its clip is not in the bank folder, so the log names the clip.
        EXPECT_FALSE(audio.playCue("broken"));
        EXPECT_FALSE(audio.playGroup("no_such_group"));
    }
    EXPECT_EQ(log.count("no_such_cue"), 1);
    EXPECT_EQ(log.count("not_in_the_bank"), 1);
    EXPECT_EQ(log.count("no_such_group"), 1);
    EXPECT_FALSE(audio.isCuePlaying("no_such_cue"));
    EXPECT_EQ(audio.playingVoiceCount(), 0);
    EXPECT_EQ(backend->activeVoices(), 0);
}

TEST_F(AudioTest, PlaysBeyondTheVoiceLimitAreSkippedAndLoggedOnce) {
    engine::LogCapture log(true);
    audio.setMaxVoices(2);
    EXPECT_TRUE(audio.playCue("hum"));
    // With a limit of 2 the waiting shot takes the second place for its 3 s of delay, although
    // nothing is heard yet.
    EXPECT_TRUE(audio.playCue("shot", 1.0f, 3.0f)); // a waiting voice holds its place
    EXPECT_FALSE(audio.playCue("drone"));
    EXPECT_FALSE(audio.playCue("drone"));
    EXPECT_EQ(log.count("voices are in use"), 1);
    // Stopping a voice frees its place at once, with no frame in between.
    audio.stopCue("hum");
    EXPECT_TRUE(audio.playCue("drone"));
}

// Twenty plays are enough to meet both cues of the group, and the fixture's fixed seed makes the
// picks the same on each run.
TEST_F(AudioTest, PlayingAGroupPlaysOneOfItsCues) {
    std::set<std::string> heard;
    for (int i = 0; i < 20; ++i) {
        // A volume of 0 still gives a real voice with a valid handle.
        AudioVoice v = audio.playGroup("ambience", 0.0f);
        ASSERT_TRUE(v);
        EXPECT_FLOAT_EQ(audio.volume(v), 0.0f);
        heard.insert(std::string(audio.cueOf(v)));
        audio.stop(v);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"hum", "wind"}));
}

TEST_F(AudioTest, VariationsNeverRepeatTwiceInARowAndFollowTheSeed) {
    // Writes one letter per play: L for the 1 s clip, S for either short one. After 0.6 s a short
    // clip is over even at pitch 0.9 (0.56 s), and the long one is still running even at pitch 1.1
    // (0.91 s).
    auto sequence = [](engine::AudioManager& a) {
        std::string picks;
        for (int i = 0; i < 40; ++i) {
            AudioVoice v = a.playCue("step");
            a.advance(0.6f); // the 1 s variation outlives the 0.5 s ones at any pitch
            picks += a.isPlaying(v) ? 'L' : 'S';
            a.stopAll();
        }
        return picks;
    };
    // The second manager has the same seed, clips and cues, so it must make the same picks. It has
    // no backend, which does not change the bookkeeping.
    engine::AudioManager again(nullptr, 7);
    again.setBankDirectory(audiotest::bankFolder());
    ASSERT_TRUE(again.loadCuesText(audiotest::cueJson, "test cues"));
    const std::string first = sequence(audio);
    EXPECT_EQ(first, sequence(again));
    // "SS" proves nothing, as two different clips share that letter. Only "LL" would show a
    // repeat.
    EXPECT_EQ(first.find("LL"), std::string::npos); // the one long variation never twice
    EXPECT_NE(first.find('L'), std::string::npos);
}

// "Menu" plays 1 s of track_a and then 0.5 s of track_b, so the tracks change at 1.0 and 1.5 s.
// The checks fall at 0.5, 1.05 and 1.6 s.
TEST_F(AudioTest, PlaylistsLoopThroughTheirTracksAndFade) {
    engine::PlaylistController& music = audio.playlistController();
    music.start("Menu");
    EXPECT_EQ(music.playlist(), "Menu");
    EXPECT_EQ(music.trackIndex(), 0);
    EXPECT_FLOAT_EQ(music.volume(), 0.8f);
    // The fade goes from 0.8 to 0.6 and is at 0.7 halfway. It belongs to the playlist and not to a
    // track, so the volume holds when the next track starts.
    music.fadeTo(0.6f, 1.0f);
    run(0.5);
    EXPECT_NEAR(music.volume(), 0.7f, 1e-3);
    run(0.55); // track_a (1 s) is over
    EXPECT_EQ(music.trackIndex(), 1);
    EXPECT_FLOAT_EQ(music.volume(), 0.6f);
    run(0.55); // track_b (0.5 s) is over: round to the first
    EXPECT_EQ(music.trackIndex(), 0);
    music.start("Menu"); // already playing: no restart
    EXPECT_EQ(music.trackIndex(), 0);

    // Music has to be stopped through its own controller; a scene that only calls stopAll() keeps
    // it running.
    audio.stopAll(); // sound effects only
    EXPECT_TRUE(music.isPlaying());
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(audio.playingVoiceCount(), 0);
}

} // namespace
