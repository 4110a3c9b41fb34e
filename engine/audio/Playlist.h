// PlaylistController: plays a named playlist of the cue file on the music bus, one track after
// the other and from the first again after the last, with its own volume, fade and mute.
// Controllers belong to the AudioManager (`playlistController(0)` is the first).
#pragma once

#include "engine/audio/AudioVoice.h"

#include <string>
#include <string_view>

namespace engine {

class AudioManager;
struct PlaylistDefinition;

class PlaylistController {
public:
    explicit PlaylistController(AudioManager& manager) : manager_(manager) {}
    PlaylistController(const PlaylistController&) = delete;
    PlaylistController& operator=(const PlaylistController&) = delete;

    // Starts the playlist from its first track (an unknown name is logged once and stops
    // nothing). Starting the playlist that already plays does nothing.
    void start(std::string_view playlist);
    void stop();
    bool isPlaying() const;
    const std::string& playlist() const { return name_; } // empty when stopped
    int trackIndex() const { return track_; }             // -1 when stopped
    AudioVoice voice() const { return voice_; }           // of the track playing now

    // The controller's volume in [0, 1], starting at the playlist's own volume.
    void setVolume(float volume);
    float volume() const { return volume_; }
    void fadeTo(float volume, float seconds);
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

private:
    friend class AudioManager;

    void advance(float seconds); // fades, and the next track when one ends
    void startTrack(int index);
    float gain() const { return muted_ ? 0.0f : volume_; }

    AudioManager& manager_;
    const PlaylistDefinition* definition_ = nullptr;
    std::string name_;
    int track_ = -1;
    AudioVoice voice_;
    float volume_ = 1.0f;
    float fadeFrom_ = 1.0f, fadeTo_ = 1.0f, fadeDuration_ = 0.0f, fadeElapsed_ = 0.0f;
    bool fading_ = false;
    bool muted_ = false;
};

} // namespace engine
