// Wav: a small RIFF/WAVE reader and writer for 16-bit PCM.
#include "engine/audio/Wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Turns WAV bytes into a mono clip and a mono clip back into a WAV file. readWav loads the whole
// file and passes it to parseWav, which walks the chunks and fills the clip from the first data
// chunk. writeWav builds the complete file in memory before it opens the target. Numbers are read
// and written byte by byte, lowest first, so the result does not depend on the machine's byte
// order.
std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

} // namespace

bool parseWav(const std::vector<std::uint8_t>& bytes, const std::string& where, PcmClip& clip,
              std::string& error) {
    const std::size_t n = bytes.size();
    if (n < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = where + ": not a RIFF/WAVE file";
        return false;
    }
    int channels = 0, bits = 0, rate = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= n) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::size_t size = u32(chunk + 4);
        const std::size_t body = pos + 8;
        // The loop condition keeps body at or below n, so this subtraction cannot wrap, and a size
        // that does not fit is never added to an offset.
        if (size > n - body) {
            error = where + ": chunk at byte " + std::to_string(pos) + " runs past the end";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) {
                error = where + ": format chunk too short";
                return false;
            }
            const std::uint16_t format = u16(bytes.data() + body);
            channels = u16(bytes.data() + body + 2);
            // A stored rate above 2147483647 turns negative here and is refused by the rate check
            // below.
            rate = static_cast<int>(u32(bytes.data() + body + 4));
            bits = u16(bytes.data() + body + 14);
            // 0xFFFE is the extensible header, which still carries plain PCM here.
            if ((format != 1 && format != 0xFFFE) || bits != 16 || channels < 1 || channels > 2 ||
                rate <= 0) {
                error = where + ": only 16-bit PCM, mono or stereo, is supported";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without a format chunk channels is still 0, and the frame count below would divide
            // by it.
            if (!haveFormat) {
                error = where + ": data chunk before the format chunk";
                return false;
            }
            // A trailing partial frame is dropped: 7 bytes of stereo give 7 / 4 = 1 frame. The
            // clip is written only from here on, so refused bytes leave it as it was.
            const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
            clip.sampleRate = rate;
            clip.samples.resize(frames);
            const std::uint8_t* p = bytes.data() + body;
            for (std::size_t i = 0; i < frames; ++i) {
                int sum = 0;
                for (int c = 0; c < channels; ++c, p += 2)
                    sum += static_cast<std::int16_t>(u16(p));
                // The int sum has room for two full-scale samples, and the division cuts towards
                // zero: 100 and 51 give 75, -2 and -1 give -1.
                clip.samples[i] = static_cast<std::int16_t>(sum / channels);
            }
            return true;
        }
        // An odd body is followed by a pad byte that its size leaves out: body 20 with size 5
        // moves on to 26.
        pos = body + size + (size & 1);
    }
    error = where + ": no data chunk";
    return false;
}

bool readWav(const std::string& path, PcmClip& clip, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return parseWav(bytes, path, clip, error);
}

bool writeWav(const std::string& path, const PcmClip& clip, std::string& error) {
    const auto dataSize = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the first 8 bytes of the file: 100 samples give dataSize 200, 236
    // here and a file of 244 bytes.
    put32(out, 36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<std::uint32_t>(clip.sampleRate));
    put32(out, static_cast<std::uint32_t>(clip.sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataSize);
    for (std::int16_t s : clip.samples)
        put16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(reinterpret_cast<const char*>(out.data()),
                    static_cast<std::streamsize>(out.size()))) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

} // namespace engine
