// Font: DejaVu Sans baked into an atlas with stb_truetype (Latin-1, which holds the Spanish
// accents, plus typographic quotes, dashes and the ellipsis), and text layout in pixels with
// wrapping and alignment. Characters the atlas lacks are drawn as "?".
#pragma once

#include "engine/core/Bitmap.h"
#include "engine/core/Fields.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

ENGINE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
            LowerLeft, LowerCenter, LowerRight)

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string decodeUtf8(std::string_view text);

struct PlacedGlyph {
    char32_t codepoint = 0;
    glm::vec2 min{0.0f}, max{0.0f};     // pixels, y up
    glm::vec2 uvMin{0.0f}, uvMax{0.0f}; // in the atlas, v down
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs; // visible glyphs only (no spaces)
    int lines = 0;
    glm::vec2 size{0.0f}; // width of the widest line, height of all lines (pixels)
};

class Font {
public:
    // DejaVu Sans, loaded on first use (VORHASK_FONT overrides the file).
    static Font& standard();
    bool loaded() const { return loaded_; }
    const Bitmap& atlas() const { return atlas_; }

    float lineHeight(float size) const; // pixels for a font size in pixels
    float advance(char32_t c, float size) const;
    // Lays out text in the box [boxMin, boxMax] (pixels, y up). Without wrapping lines only
    // break at "\n" and may run outside the box.
    TextLayout layout(std::string_view utf8, float size, glm::vec2 boxMin, glm::vec2 boxMax,
                      TextAnchor anchor, bool wrap, float lineSpacing = 1.0f) const;

    struct Baked {
        char32_t first;
        int count;
        std::vector<float> data; // per glyph: x0 y0 x1 y1 (atlas px), xoff yoff xoff2 yoff2 adv
    };

private:
    Font();
    const float* glyph(char32_t c) const;
    bool loaded_ = false;
    Bitmap atlas_;
    float bakedSize_ = 48.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f; // baked pixels
    std::vector<Baked> ranges_;
};

} // namespace engine
