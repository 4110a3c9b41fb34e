// Wav: reading and writing the sound bank's clips, 16-bit PCM WAV files (mono or stereo; the
// reader mixes stereo down to mono). Shared by the engine and the bank generator, so it depends
// on nothing but the standard library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PcmClip {
    int sampleRate = 22050;            // Hz
    std::vector<std::int16_t> samples; // mono

    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

// Reads a WAV file. On failure returns false and says why in `error` (file name included).
bool readWav(const std::string& path, PcmClip& clip, std::string& error);
// Parses WAV bytes already in memory; `where` names them in the error.
bool parseWav(const std::vector<std::uint8_t>& bytes, const std::string& where, PcmClip& clip,
              std::string& error);
// Writes a mono 16-bit WAV file; false (with `error`) when the file cannot be written.
bool writeWav(const std::string& path, const PcmClip& clip, std::string& error);

} // namespace engine
