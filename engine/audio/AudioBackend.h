// AudioBackend: what the audio manager needs from a sound output. The manager keeps all the
// bookkeeping (which voices live, their play position, fades, buses); a backend only makes the
// sound. OpenAlBackend plays through OpenAL Soft; NullAudioBackend plays nothing (headless runs
// and tests).
#pragma once

#include "engine/audio/CueLibrary.h"
#include "engine/audio/Wav.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

using ClipId = std::uint32_t;  // 0: no clip
using VoiceId = std::uint32_t; // 0: no voice

// Everything a backend needs to render one voice; positions in engine world space (metres).
struct VoiceParams {
    float gain = 1.0f;  // [0, 1]: every volume multiplied, bus mute included
    float pitch = 1.0f; // playback rate
    bool loop = false;
    bool spatial = false; // false: played at the listener, no attenuation
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 30.0f;
    Rolloff rolloff = Rolloff::Logarithmic;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Uploads a clip; 0 when the backend cannot take it.
    virtual ClipId createClip(const PcmClip& clip) = 0;
    // Starts a voice of a clip from its start; 0 when no voice is free (the play is skipped).
    virtual VoiceId startVoice(ClipId clip, const VoiceParams& params) = 0;
    virtual void updateVoice(VoiceId voice, const VoiceParams& params) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    // Pauses or resumes every voice at once (the listener pause).
    virtual void setPaused(bool paused) = 0;
    // The listener's pose in engine world space.
    virtual void setListener(const glm::vec3& position, const glm::vec3& forward,
                             const glm::vec3& up) = 0;
};

// Plays nothing; counts what it was asked so that tests can see the manager drive it.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    ClipId createClip(const PcmClip&) override { return ++clips_; }
    VoiceId startVoice(ClipId, const VoiceParams& params) override {
        ++active_;
        last_ = params;
        return ++voices_;
    }
    void updateVoice(VoiceId, const VoiceParams& params) override { last_ = params; }
    void stopVoice(VoiceId) override { --active_; }
    void setPaused(bool paused) override { paused_ = paused; }
    void setListener(const glm::vec3& position, const glm::vec3&, const glm::vec3&) override {
        listener_ = position;
    }

    int activeVoices() const { return active_; }
    bool paused() const { return paused_; }
    const VoiceParams& lastParams() const { return last_; } // of the last start or update
    const glm::vec3& listenerPosition() const { return listener_; }

private:
    ClipId clips_ = 0;
    VoiceId voices_ = 0;
    int active_ = 0;
    bool paused_ = false;
    VoiceParams last_;
    glm::vec3 listener_{0.0f};
};

} // namespace engine
