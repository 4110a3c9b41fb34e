// Material: the procedural pattern textures.
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Computes pattern pictures pixel by pixel from hashed lattice noise, with no stored random state,
// so equal arguments give equal pictures. makePatternTexture turns each pixel into u and v and
// asks patternAt for its colour. That blends fixed colours using fractal, which layers
// tileableNoise, which in turn smooths between hashed corner values. Tiling depends on each noise
// call scaling its coordinates to a whole number of periods across the picture.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float hash01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Keeps the low 24 bits, which a float holds exactly; dividing by the largest such value gives
    // 0 to 1 with both ends possible.
    return static_cast<float>(hash(x, y, seed) & 0xffffffu) / static_cast<float>(0xffffff);
}

float smooth(float t) {
    // The slope is zero at t = 0 and t = 1, so neighbouring noise cells meet without a visible
    // crease.
    return t * t * (3.0f - 2.0f * t);
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

Color mix(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

Color scaled(Color c, float k) {
    // Clamps because factors here can exceed 1; alpha is passed through unscaled.
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f),
            std::clamp(c.b * k, 0.0f, 1.0f), c.a};
}

// Several octaves of tileable noise in [0, 1].
float fractal(float u, float v, int basePeriod, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    // The period doubles together with the coordinates, so every octave still tiles. The weights
    // 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, and the division by total brings the result
    // back to 0..1.
    for (int o = 0, period = basePeriod; o < 4; ++o, period *= 2, weight *= 0.5f) {
        sum += weight * tileableNoise(u * static_cast<float>(period),
                                      v * static_cast<float>(period), period, seed + o);
        total += weight;
    }
    return sum / total;
}

Color patternAt(TexturePattern pattern, float u, float v, std::uint32_t seed) {
    const float grain = fractal(u, v, 4, seed);
    switch (pattern) {
    case TexturePattern::None:
        return Color::white();
    case TexturePattern::WoodPlanks: {
        const int planks = 4;
        const float pu = u * planks;
        const int plank = static_cast<int>(pu);
        const float across = pu - static_cast<float>(plank);
        // One random number per plank both staggers its end joint and sets its brightness.
        const float shift = hash01(static_cast<std::uint32_t>(plank), 0, seed);
        const float along = std::fmod(v + shift, 1.0f);
        // Over a full plank the sine advances by 40 half turns, which is 20 whole waves, so the
        // rings meet again where v wraps.
        const float rings =
            0.5f + 0.5f * std::sin((along * 40.0f + grain * 6.0f) * 3.14159f + plank * 1.7f);
        Color c = mix(Color{0.55f, 0.38f, 0.22f, 1}, Color{0.72f, 0.52f, 0.32f, 1}, rings);
        c = scaled(c, 0.85f + 0.3f * shift);
        const bool gap = across < 0.03f || across > 0.97f || along < 0.01f;
        return gap ? Color{0.2f, 0.13f, 0.08f, 1} : c;
    }
    case TexturePattern::Brick: {
        const int rows = 8, columns = 4;
        const float pv = v * rows;
        const int row = static_cast<int>(pv);
        // Odd rows move by half a brick, so the column can reach 4 at the right edge.
        const float pu = u * columns + (row % 2 ? 0.5f : 0.0f);
        const int column = static_cast<int>(pu);
        const float fu = pu - static_cast<float>(column), fv = pv - static_cast<float>(row);
        const bool mortar = fu < 0.04f || fu > 0.96f || fv < 0.08f || fv > 0.92f;
        if (mortar) return scaled(Color{0.75f, 0.73f, 0.68f, 1}, 0.85f + 0.3f * grain);
        // Wrapping the column gives both halves of a brick cut by the picture's edge one tone: in
        // an odd row, column 4 at the right becomes column 0 at the left.
        const float tone = hash01(static_cast<std::uint32_t>(column % columns),
                                  static_cast<std::uint32_t>(row), seed);
        return scaled(mix(Color{0.55f, 0.22f, 0.15f, 1}, Color{0.7f, 0.33f, 0.22f, 1}, tone),
                      0.8f + 0.4f * grain);
    }
    case TexturePattern::Grass: {
        const float blades = tileableNoise(u * 64.0f, v * 64.0f, 64, seed + 7);
        // The sum runs from -0.1 to 1.1, and mix would go past its two colours without the clamp.
        return mix(Color{0.18f, 0.35f, 0.1f, 1}, Color{0.38f, 0.6f, 0.2f, 1},
                   std::clamp(0.6f * grain + 0.6f * blades - 0.1f, 0.0f, 1.0f));
    }
    case TexturePattern::Metal: {
        // Two noise cells across u against 128 along v stretch the grain into thin streaks.
        const float brushed = tileableNoise(u * 2.0f, v * 128.0f, 2, seed + 3);
        return scaled(Color{0.62f, 0.64f, 0.66f, 1}, 0.8f + 0.25f * brushed + 0.15f * grain);
    }
    case TexturePattern::Plaster:
        return scaled(Color{0.86f, 0.84f, 0.78f, 1}, 0.85f + 0.25f * grain);
    case TexturePattern::Checker: {
        const bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 != 0;
        return odd ? Color{0.3f, 0.3f, 0.3f, 1} : Color{0.9f, 0.9f, 0.9f, 1};
    }
    }
    return Color::white();
}

} // namespace

float tileableNoise(float x, float y, int period, std::uint32_t seed) {
    period = std::max(period, 1);
    const float fx = std::floor(x), fy = std::floor(y);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    auto corner = [&](float cx, float cy) {
        // The remainder of a negative number is negative in C++, so the period is added and the
        // remainder taken again: with period 4, -1 becomes 3. The corner at 4 becomes 0, which
        // joins the edges.
        const int ix = ((static_cast<int>(cx) % period) + period) % period;
        const int iy = ((static_cast<int>(cy) % period) + period) % period;
        return hash01(static_cast<std::uint32_t>(ix), static_cast<std::uint32_t>(iy), seed);
    };
    return mix(mix(corner(fx, fy), corner(fx + 1, fy), tx),
               mix(corner(fx, fy + 1), corner(fx + 1, fy + 1), tx), ty);
}

Bitmap makePatternTexture(TexturePattern pattern, int size, std::uint32_t seed) {
    size = std::max(size, 8);
    Bitmap image(size, size, Color::white());
    if (pattern == TexturePattern::None) return image;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, so u and v stay strictly between 0 and 1 and the plank and
            // row numbers stay in range. At size 8 they run from 0.0625 to 0.9375.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            image.setPixel(x, y, patternAt(pattern, u, v, seed));
        }
    return image;
}

} // namespace engine
