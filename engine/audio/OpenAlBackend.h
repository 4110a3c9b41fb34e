// OpenAlBackend: plays the manager's voices through OpenAL Soft. One OpenAL source per voice,
// one buffer per clip. Engine world space is left-handed and OpenAL's right-handed, so z is
// mirrored on the way in.
//
// openLoopback() makes a device that renders only when asked (OpenAL Soft's loopback output):
// tests hear what the game would play without a sound card.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <vector>

namespace engine {

class OpenAlBackend final : public AudioBackend {
public:
    // The default output device; null (logged) when it cannot be opened.
    static std::unique_ptr<OpenAlBackend> openDevice();
    // A loopback device rendering stereo float at `sampleRate` Hz; null (logged) when OpenAL
    // lacks the loopback extension.
    static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate = 22050);
    ~OpenAlBackend() override;
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    // Loopback devices only: mixes the next `frames` frames, interleaved left and right.
    // Returns false on a device that plays to a sound card.
    bool render(std::vector<float>& stereo, int frames);

    const char* name() const override { return "OpenAL"; }
    ClipId createClip(const PcmClip& clip) override;
    VoiceId startVoice(ClipId clip, const VoiceParams& params) override;
    void updateVoice(VoiceId voice, const VoiceParams& params) override;
    void stopVoice(VoiceId voice) override;
    void setPaused(bool paused) override;
    void setListener(const glm::vec3& position, const glm::vec3& forward,
                     const glm::vec3& up) override;

private:
    struct Impl;
    explicit OpenAlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
