// PNG writing of bitmaps through stb.
#include "engine/render/Png.h"

#include "engine/core/Log.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <vector>

namespace engine {

// Hands the bitmap's RGBA bytes to stb as they are, or first packs them into three-byte pixels
// when alpha is unwanted, and turns stb's zero on failure into a logged false.
bool savePng(const Bitmap& image, const std::string& path, bool withAlpha) {
    SKIP_IF_RETURN(image.empty(), false, "cannot save an empty picture to " + path);
    int ok = 0;
    if (withAlpha) {
        ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                            image.width * 4);
    } else {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
        // i steps over four source bytes while j steps over three, so pixel 2 is read from byte 8
        // and written to byte 6.
        for (std::size_t i = 0, j = 0; i < image.rgba.size(); i += 4, j += 3) {
            rgb[j] = image.rgba[i];
            rgb[j + 1] = image.rgba[i + 1];
            rgb[j + 2] = image.rgba[i + 2];
        }
        ok =
            stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3);
    }
    if (!ok) Log::error("could not write the picture {}", path);
    return ok != 0;
}

} // namespace engine
