// Bitmap: an RGBA picture of 8 bits per channel in memory, row 0 at the top. Used for procedural
// textures and icons, screen captures and the pictures tests inspect (engine/render/Png.h
// writes them as files).
#pragma once

#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Bitmap {
    int width = 0;                  // pixels, >= 0
    int height = 0;                 // pixels, >= 0
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    Bitmap() = default;
    Bitmap(int w, int h, Color fill = Color::clear());

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y) (row 0 at the top); clear black outside the image.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c); // ignored outside the image
    // Average colour of a rectangle (clipped to the image); clear black when nothing is left.
    Color average(int x, int y, int w, int h) const;
    // Flips the rows (GL reads pictures bottom row first).
    void flipVertically();
};

} // namespace engine
