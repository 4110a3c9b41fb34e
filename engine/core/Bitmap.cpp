// Bitmap: pixel access and averages.
#include "engine/core/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Keeps a picture as four bytes per pixel, row after row, and converts to and from float colours
// at the edges. Writing clamps and rounds each channel through toByte; reading divides by 255.
// Coordinates outside the picture do not reach the buffer: single pixels are checked and
// rectangles are clipped.
std::uint8_t toByte(float v) {
    // The clamp keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Bitmap::Bitmap(int w, int h, Color fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = toByte(fill.r);
        rgba[i + 1] = toByte(fill.g);
        rgba[i + 2] = toByte(fill.b);
        rgba[i + 3] = toByte(fill.a);
    }
}

Color Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    // Widened before multiplying so that the index is not computed in int; in a picture 4 wide,
    // (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Bitmap::setPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Color Bitmap::average(int x, int y, int w, int h) const {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The far edges come from the unclipped x and y: x = -2 with w = 4 covers columns 0 and 1, not
    // 0 to 3.
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    if (x1 <= x0 || y1 <= y0) return Color::clear();
    double sum[4] = {0, 0, 0, 0};
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(j) * width + i) * 4];
            for (int k = 0; k < 4; ++k)
                sum[k] += p[k];
        }
    const double n = static_cast<double>(x1 - x0) * (y1 - y0) * 255.0;
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
            static_cast<float>(sum[2] / n), static_cast<float>(sum[3] / n)};
}

void Bitmap::flipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Each step swaps a pair, so half the height is enough; with 5 rows, row 2 stays in place.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row,
                         rgba.begin() + (height - 1 - y) * row);
}

} // namespace engine
