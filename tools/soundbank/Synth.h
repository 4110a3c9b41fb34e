// Synth: the small sound-synthesis kit of the bank generator: seeded noise, filters,
// envelopes, resonant "modal" impacts, simple FM and plucked strings, and mixing helpers.
// Everything works on mono float buffers at the bank's rate.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace soundbank {

inline constexpr int rate = 22050; // Hz
inline constexpr float pi = 3.14159265358979f;

using Buffer = std::vector<float>;

inline int samplesFor(float seconds) {
    return std::max(1, static_cast<int>(seconds * rate));
}

// A small fast generator (xorshift*), seeded per clip so that the bank is the same every build.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 0x2545F4914F6CDD1Dull;
    }
    float uniform() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
    float noise() { return range(-1.0f, 1.0f); }

private:
    std::uint64_t s_;
};

// RBJ biquad filters.
class Biquad {
public:
    static Biquad lowpass(float freq, float q = 0.707f) { return make(0, freq, q); }
    static Biquad highpass(float freq, float q = 0.707f) { return make(1, freq, q); }
    static Biquad bandpass(float freq, float q = 1.0f) { return make(2, freq, q); }
    // A band between two edges.
    static Biquad band(float lo, float hi) {
        const float centre = std::sqrt(lo * hi);
        return bandpass(centre, centre / std::max(1.0f, hi - lo));
    }
    float operator()(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    void process(Buffer& b) {
        for (float& x : b)
            x = (*this)(x);
    }

private:
    static Biquad make(int kind, float freq, float q) {
        freq = std::clamp(freq, 10.0f, rate * 0.45f);
        const float w = 2.0f * pi * freq / rate, c = std::cos(w), alpha = std::sin(w) / (2.0f * q);
        float b0, b1, b2;
        if (kind == 0) {
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        } else if (kind == 1) {
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        } else {
            b0 = alpha, b1 = 0, b2 = -alpha;
        }
        const float a0 = 1 + alpha;
        Biquad f;
        f.b0_ = b0 / a0, f.b1_ = b1 / a0, f.b2_ = b2 / a0;
        f.a1_ = -2 * c / a0, f.a2_ = (1 - alpha) / a0;
        return f;
    }
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline void addAt(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f) {
    const std::size_t start = static_cast<std::size_t>(std::max(0.0f, atSeconds) * rate);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[start + i] += gain * src[i];
}

inline void scale(Buffer& b, float gain) {
    for (float& x : b)
        x *= gain;
}

inline void normalize(Buffer& b, float peak) {
    float m = 0.0f;
    for (float x : b)
        m = std::max(m, std::abs(x));
    if (m > 1e-6f) scale(b, peak / m);
}

// Short linear ramps at both ends, so that no clip starts or stops with a click.
inline void fadeEdges(Buffer& b, float in = 0.002f, float out = 0.01f) {
    const int n = static_cast<int>(b.size());
    const int a = std::min(n, samplesFor(in)), r = std::min(n, samplesFor(out));
    for (int i = 0; i < a; ++i)
        b[i] *= static_cast<float>(i) / a;
    for (int i = 0; i < r; ++i)
        b[n - 1 - i] *= static_cast<float>(i) / r;
}

// Makes a seamless loop: the last `seconds` are cross-faded into the start and cut off.
inline void makeLoop(Buffer& b, float seconds) {
    const int x = std::min(samplesFor(seconds), static_cast<int>(b.size()) / 2);
    const int n = static_cast<int>(b.size()) - x;
    for (int i = 0; i < x; ++i) {
        const float t = static_cast<float>(i) / x;
        b[i] = b[i] * t + b[n + i] * (1.0f - t);
    }
    b.resize(n);
}

// White noise, optionally band-limited between two edges, with an exponential decay
// (`decay`: seconds to fall to 1/e; 0 keeps it flat) after a linear attack.
inline Buffer noise(Rng& rng, float seconds, float decay, float lo = 0.0f, float hi = 0.0f,
                    float attack = 0.001f) {
    Buffer b(samplesFor(seconds));
    for (float& x : b)
        x = rng.noise();
    if (lo > 0.0f && hi > 0.0f)
        Biquad::band(lo, hi).process(b);
    else if (hi > 0.0f)
        Biquad::lowpass(hi).process(b);
    else if (lo > 0.0f)
        Biquad::highpass(lo).process(b);
    const int a = samplesFor(attack);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / rate;
        float env = i < a ? static_cast<float>(i) / a : 1.0f;
        if (decay > 0.0f) env *= std::exp(-(t - attack) / decay);
        b[i] *= env;
    }
    return b;
}

// A low thump: a sine whose pitch falls from `from` to `to`, decaying.
inline Buffer thump(float from, float to, float decay, float seconds = 0.0f) {
    Buffer b(samplesFor(seconds > 0.0f ? seconds : decay * 6.0f));
    float phase = 0.0f;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float f = to + (from - to) * std::exp(-t / (decay * 0.5f));
        phase += 2.0f * pi * f / rate;
        b[i] = std::sin(phase) * std::exp(-t / decay) * std::min(1.0f, t * 2000.0f);
    }
    return b;
}

struct Mode {
    float freq;  // Hz
    float decay; // seconds to 1/e
    float gain;
};

// Struck resonances (wood, glass, metal): decaying sines.
inline Buffer modal(std::initializer_list<Mode> modes, float seconds = 0.0f) {
    float longest = 0.0f;
    for (const Mode& m : modes)
        longest = std::max(longest, m.decay);
    Buffer b(samplesFor(seconds > 0.0f ? seconds : longest * 6.0f));
    for (const Mode& m : modes) {
        const float w = 2.0f * pi * m.freq / rate;
        for (int i = 0; i < static_cast<int>(b.size()); ++i) {
            const float t = static_cast<float>(i) / rate;
            b[i] += m.gain * std::sin(w * i) * std::exp(-t / m.decay);
        }
    }
    fadeEdges(b, 0.0005f, 0.005f);
    return b;
}

// A plucked string (Karplus-Strong) at `freq`, ringing `seconds`.
inline Buffer pluck(Rng& rng, float freq, float seconds, float damping = 0.996f) {
    const int period = std::max(2, static_cast<int>(rate / freq));
    std::vector<float> line(period);
    for (float& x : line)
        x = rng.noise();
    Buffer b(samplesFor(seconds));
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const int j = i % period, k = (i + 1) % period;
        b[i] = line[j];
        line[j] = damping * 0.5f * (line[j] + line[k]);
    }
    fadeEdges(b, 0.001f, 0.05f);
    return b;
}

// An FM bell or tine: carrier `freq`, modulator at `ratio` times it, index falling with the
// amplitude.
inline Buffer fmBell(float freq, float ratio, float index, float decay, float seconds) {
    Buffer b(samplesFor(seconds));
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float env = std::exp(-t / decay);
        const float mod = index * env * std::sin(2.0f * pi * freq * ratio * t);
        b[i] = env * std::sin(2.0f * pi * freq * t + mod) * std::min(1.0f, t * 400.0f);
    }
    fadeEdges(b, 0.0005f, 0.05f);
    return b;
}

// A band-limited-enough sawtooth with a pitch given per sample by `pitch(t)`.
template <typename Pitch>
Buffer saw(float seconds, Pitch pitch) {
    Buffer b(samplesFor(seconds));
    float phase = 0.0f;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        phase += pitch(static_cast<float>(i) / rate) / rate;
        phase -= std::floor(phase);
        b[i] = 2.0f * phase - 1.0f;
    }
    return b;
}

// Vowel-like colouring of a buzz: three formant band-passes in parallel.
inline Buffer formants(const Buffer& source, float f1, float f2, float f3) {
    Buffer out(source.size(), 0.0f);
    Biquad a = Biquad::bandpass(f1, 6.0f), b = Biquad::bandpass(f2, 8.0f),
           c = Biquad::bandpass(f3, 10.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        out[i] = a(source[i]) + 0.6f * b(source[i]) + 0.3f * c(source[i]);
    return out;
}

// Stick-slip friction (creaks, squeals): a train of clicks whose rate follows `rateOf(t)`,
// through the given resonances.
template <typename RateOf>
Buffer stickSlip(Rng& rng, float seconds, RateOf rateOf, std::initializer_list<float> resonances,
                 float jitter = 0.3f) {
    Buffer clicks(samplesFor(seconds), 0.0f);
    float next = 0.0f;
    while (next < seconds) {
        const int i = static_cast<int>(next * rate);
        if (i < static_cast<int>(clicks.size())) clicks[i] = rng.range(0.5f, 1.0f);
        next += (1.0f + rng.range(-jitter, jitter)) / std::max(5.0f, rateOf(next));
    }
    Buffer out(clicks.size(), 0.0f);
    for (float f : resonances) {
        Biquad r = Biquad::bandpass(f, 12.0f);
        for (std::size_t i = 0; i < clicks.size(); ++i)
            out[i] += r(clicks[i]);
    }
    return out;
}

// Multiplies by a smooth envelope through (time, level) points.
inline void shape(Buffer& b, std::initializer_list<std::pair<float, float>> points) {
    std::vector<std::pair<float, float>> p(points);
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / rate;
        float level = p.back().second;
        for (std::size_t k = 1; k < p.size(); ++k) {
            if (t < p[k].first) {
                const float u = (t - p[k - 1].first) / std::max(1e-6f, p[k].first - p[k - 1].first);
                level =
                    p[k - 1].second + (p[k].second - p[k - 1].second) * std::clamp(u, 0.0f, 1.0f);
                break;
            }
        }
        b[i] *= level;
    }
}

inline float midi(float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

} // namespace soundbank
