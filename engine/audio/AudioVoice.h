// AudioVoice: the handle to one play of a cue, and the states a voice goes through.
#pragma once

#include <cstdint>

namespace engine {

// Stays safe after the voice ends: it then reads as not playing and every operation on it does
// nothing, even when its slot has been reused by a later play.
struct AudioVoice {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0; // 0: no voice (the play did not happen)
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const AudioVoice&, const AudioVoice&) = default;
};

enum class VoiceState {
    None,    // ended, stopped, or never played
    Delayed, // waiting for its delay; counts as playing
    Playing,
};

} // namespace engine
