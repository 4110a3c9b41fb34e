// Font: atlas baking and text layout.
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace engine {

// Bakes one font into a glyph atlas at a fixed size and lays out UTF-8 text from it. The
// constructor fills the atlas, the glyph ranges and the vertical metrics, all measured at
// bakedSize_. layout() decodes the text with this function, breaks it into lines by glyph
// advances, then places a quad per visible glyph, scaling by size / bakedSize_. Bytes that are not
// well-formed sequences decode to U+FFFD rather than stopping the text. When the font cannot be
// read, layouts come out empty.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the number of continuation bytes, 0 to 3; -1 marks a byte
        // that cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The second test catches a sequence cut off by the end of the text, before the loop below
        // would read past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. E2 82
        // AC starts with 2, becomes 0x82 and then 0x20AC, the euro sign.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a valid character right after it survives: C3 41
            // gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Baked on the first call and shared from then on.
Font& Font::standard() {
    static Font font;
    return font;
}

Font::Font() {
    const char* env = std::getenv("VORHASK_FONT");
    // An environment variable that is set but empty counts as not set.
    const std::string path = env && *env ? env : VORHASK_FONT_FILE;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (file.empty() || !stbtt_InitFont(&info, file.data(), 0)) {
        Log::error("font {} cannot be read: texts will not show", path);
        // Leaves a one-pixel atlas and returns before loaded_ is set. With no ranges baked,
        // glyph() finds nothing and advance() gives 0.
        atlas_ = Bitmap(1, 1);
        return;
    }
    const int size = 1024;
    std::vector<unsigned char> alpha(static_cast<std::size_t>(size) * size);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, alpha.data(), size, size, 0, 1, nullptr);
    // Glyphs are baked twice as wide in the atlas for smoother horizontal placement; their offsets
    // and advances stay in unscaled pixels.
    stbtt_PackSetOversampling(&pack, 2, 1);
    // First code point and count: U+0020 to U+00FF, U+2010 to U+2027 (dashes, curly quotes,
    // bullet, ellipsis) and the euro sign.
    const std::pair<char32_t, int> wanted[] = {{32, 224}, {0x2010, 0x18}, {0x20AC, 1}};
    for (auto [first, count] : wanted) {
        std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(count));
        stbtt_PackFontRange(&pack, file.data(), 0, bakedSize_, static_cast<int>(first), count,
                            chars.data());
        Baked b{first, count, {}};
        // Nine floats per glyph, in the order glyph() users index them: 0 to 3 the atlas box, 4 to
        // 7 the quad's offsets from the pen on the baseline, 8 the advance.
        for (const stbtt_packedchar& pc : chars)
            b.data.insert(b.data.end(), {float(pc.x0), float(pc.y0), float(pc.x1), float(pc.y1),
                                         pc.xoff, pc.yoff, pc.xoff2, pc.yoff2, pc.xadvance});
        ranges_.push_back(std::move(b));
    }
    stbtt_PackEnd(&pack);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, bakedSize_);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    lineGap_ = static_cast<float>(gap) * scale;
    atlas_ = Bitmap(size, size, Color::clear());
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        // Coverage goes into alpha alone. Colour is white even in empty texels, so filtering at a
        // glyph's edge does not pull in a dark fringe.
        atlas_.rgba[i * 4] = atlas_.rgba[i * 4 + 1] = atlas_.rgba[i * 4 + 2] = 255;
        atlas_.rgba[i * 4 + 3] = alpha[i];
    }
    loaded_ = true;
}

const float* Font::glyph(char32_t c) const {
    for (const Baked& b : ranges_)
        if (c >= b.first && c < b.first + static_cast<char32_t>(b.count))
            return &b.data[static_cast<std::size_t>(c - b.first) * 9];
    // A character outside the baked ranges shows as a question mark. The test stops the recursion
    // when that is missing too, and the caller gets null.
    if (c != U'?') return glyph(U'?');
    return nullptr;
}

float Font::lineHeight(float size) const {
    // The descent lies below the baseline and is normally negative, so subtracting it adds its
    // depth.
    return (ascent_ - descent_ + lineGap_) * size / bakedSize_;
}

float Font::advance(char32_t c, float size) const {
    const float* g = glyph(c);
    return g ? g[8] * size / bakedSize_ : 0.0f;
}

TextLayout Font::layout(std::string_view utf8, float size, glm::vec2 boxMin, glm::vec2 boxMax,
                        TextAnchor anchor, bool wrap, float lineSpacing) const {
    TextLayout out;
    if (!loaded_ || size <= 0.0f) return out;
    const std::u32string text = decodeUtf8(utf8);
    const float width = boxMax.x - boxMin.x;

    // Break into lines: explicit newlines, then (when wrapping) at the last space that fits,
    // or inside a word that is wider than the box.
    std::vector<std::u32string> lines(1);
    std::vector<float> widths(1, 0.0f);
    std::size_t lastSpace = std::u32string::npos;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            widths.push_back(0.0f);
            lastSpace = std::u32string::npos;
            continue;
        }
        const float a = advance(c, size);
        std::u32string& line = lines.back();
        // A space never starts a new line, and an empty line takes its first character however
        // narrow the box, so each line makes progress. In a width of 50 with advances of 10, "aaa
        // bbb" breaks at the second b: "aaa" stays and "b" is carried over.
        if (wrap && c != U' ' && widths.back() + a > width && !line.empty()) {
            std::u32string carry;
            if (lastSpace != std::u32string::npos) {
                carry = line.substr(lastSpace + 1);
                line.erase(lastSpace);
            }
            float w = 0.0f;
            for (char32_t k : line)
                w += advance(k, size);
            widths.back() = w;
            // This may move the strings, so the reference to the old line is not used past here;
            // the code below asks for lines.back() again.
            lines.push_back(carry);
            float cw = 0.0f;
            for (char32_t k : carry)
                cw += advance(k, size);
            widths.push_back(cw);
            lastSpace = std::u32string::npos;
        }
        // Taken before the push, so it is the index of the space itself, where a later break cuts
        // the line.
        if (c == U' ') lastSpace = lines.back().size();
        lines.back().push_back(c);
        widths.back() += a;
    }
    // Trailing spaces take no room at a line's end.
    for (std::size_t i = 0; i < lines.size(); ++i)
        while (!lines[i].empty() && lines[i].back() == U' ') {
            // Widths shrink along with the text, so centred and right-aligned lines are placed by
            // their visible part.
            lines[i].pop_back();
            widths[i] -= advance(U' ', size);
        }

    const float k = size / bakedSize_;
    const float step = lineHeight(size) * lineSpacing;
    out.lines = static_cast<int>(lines.size());
    // The spacing factor applies between lines only: 3 lines of height 20 at 1.5 take 2 * 30 + 20
    // = 80. Empty text still counts as one line.
    out.size = {*std::max_element(widths.begin(), widths.end()),
                step * static_cast<float>(lines.size() - 1) + lineHeight(size)};
    // Anchors are read as a grid of three columns, row by row from the top left: value 5 gives
    // column 2 and row 1, right and middle.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float top = boxMax.y;
    // y grows upwards, so the block's top is the box centre plus half its height: a box from 0 to
    // 100 and a text of 40 give 70. Text taller than the box sticks out equally at both ends.
    if (row == 1) top = (boxMin.y + boxMax.y + out.size.y) * 0.5f;
    if (row == 2) top = boxMin.y + out.size.y;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float x = boxMin.x;
        if (column == 1) x = (boxMin.x + boxMax.x - widths[i]) * 0.5f;
        if (column == 2) x = boxMax.x - widths[i];
        const float baseline = top - ascent_ * k - step * static_cast<float>(i);
        for (char32_t c : lines[i]) {
            const float* g = glyph(c);
            if (!g) continue;
            // Spaces move the pen but need no quad.
            if (c != U' ') {
                PlacedGlyph p;
                p.codepoint = c;
                // The baked offsets grow downwards and the layout upwards, so they are negated and
                // swap roles: the lower offset g[7] gives min.y, the upper one g[5] gives max.y.
                p.min = {x + g[4] * k, baseline - g[7] * k};
                p.max = {x + g[6] * k, baseline - g[5] * k};
                const float s = static_cast<float>(atlas_.width);
                // Atlas rows run from the top down, so uvMin.y belongs to the quad's max.y. The
                // atlas is square, so its width divides both axes.
                p.uvMin = {g[0] / s, g[1] / s};
                p.uvMax = {g[2] / s, g[3] / s};
                out.glyphs.push_back(p);
            }
            x += g[8] * k;
        }
    }
    return out;
}

} // namespace engine
