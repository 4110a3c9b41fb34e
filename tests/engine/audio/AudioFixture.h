// A small cue set over generated test clips (a one-second and a half-second tone), for the
// audio manager tests.
#pragma once

#include "engine/audio/AudioManager.h"
#include "engine/audio/Wav.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <unistd.h>
#include <string>

namespace audiotest {

inline const char* cueJson = R"({
  "groups": { "ambience": { "volume": 0.5 } },
  "playlists": {
    "Menu": { "tracks": ["track_a", "track_b"], "volume": 0.8 },
    "Game": { "tracks": ["track_b"] }
  },
  "cues": {
    "shot":     { "files": ["half"], "group": "shots" },
    "shot_far": { "files": ["half"], "group": "shots", "spatial": "3D", "bus": "3D" },
    "fast":     { "files": ["one"], "pitch": 2.0 },
    "hum":      { "files": ["half"], "loop": true, "group": "ambience", "bus": "3D AMBIENT" },
    "motor":    { "files": ["one"], "loop": true, "spatial": "3D", "bus": "3D",
                  "minDistance": 1, "maxDistance": 50 },
    "drone":    { "files": ["one"], "loop": true },
    "wind":     { "files": ["one"], "loop": true, "group": "ambience", "bus": "3D AMBIENT" },
    "step":     { "files": ["half", "one", "half2"], "spatial": "3D", "bus": "3D",
                  "minDistance": 1, "maxDistance": 20, "pitch": [0.9, 1.1] },
    "broken":   { "files": ["not_in_the_bank"] },
    "track_a":  { "files": ["one"], "bus": "Music" },
    "track_b":  { "files": ["half"], "bus": "Music" }
  }
})";

inline void writeTone(const std::string& path, double seconds) {
    engine::PcmClip clip;
    clip.sampleRate = 22050;
    const int n = static_cast<int>(seconds * clip.sampleRate);
    for (int i = 0; i < n; ++i)
        clip.samples.push_back(
            static_cast<std::int16_t>(8000.0 * std::sin(2.0 * M_PI * 440.0 * i / 22050.0)));
    std::string error;
    ASSERT_TRUE(engine::writeWav(path, clip, error)) << error;
}

// A folder with the test clips, made once per test process. CTest runs tests of this binary in
// parallel processes, so each one writes its own folder.
inline const std::string& bankFolder() {
    static const std::string folder = [] {
        auto dir = std::filesystem::path(testing::TempDir()) /
                   ("vorhask_audio_bank_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writeTone((dir / "one.wav").string(), 1.0);
        writeTone((dir / "half.wav").string(), 0.5);
        writeTone((dir / "half2.wav").string(), 0.5);
        return dir.string();
    }();
    return folder;
}

class AudioTest : public testing::Test {
protected:
    AudioTest()
        : audio(std::unique_ptr<engine::AudioBackend>(backend = new engine::NullAudioBackend), 7) {
        audio.setBankDirectory(bankFolder());
        EXPECT_TRUE(audio.loadCuesText(cueJson, "test cues"));
    }
    // Runs `seconds` of audio in frames of 1/60 s, as the engine would.
    void run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            audio.advance(1.0f / 60.0f);
            audio.sync();
        }
    }

    engine::NullAudioBackend* backend = nullptr; // owned by the manager
    engine::AudioManager audio;
};

} // namespace audiotest
