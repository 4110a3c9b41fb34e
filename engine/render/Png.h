// Png: bitmaps written as PNG files (screen captures, pictures tests keep for inspection).
#pragma once

#include "engine/core/Bitmap.h"

#include <string>

namespace engine {

// Writes the image as a PNG file; false (logged with the path) when the file cannot be written.
bool savePng(const Bitmap& image, const std::string& path, bool withAlpha = true);

} // namespace engine
