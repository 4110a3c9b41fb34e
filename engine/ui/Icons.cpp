// Icons: each symbol is a union of simple shapes (discs, rings, strokes, boxes, triangles) in
// a -1..1 square, supersampled into its atlas cell.
#include "engine/ui/Icons.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using glm::vec2;

// Decides for any point of a small square whether it lies inside an icon, and turns those answers
// into an atlas of white symbols whose alpha is coverage. The shape tests at the top are combined
// by iconCovers, with unions for parts and negation for gaps. iconAtlas asks iconCovers about a
// grid of points per pixel on its first call and keeps the bitmap from then on. iconUv uses the
// same index-to-cell arithmetic as the drawing loop, so both must change together. Shape
// coordinates have y up, while atlas rows run downwards.
bool disc(vec2 p, vec2 c, float r) {
    return glm::length(p - c) <= r;
}
// The band lies inside r and not around it: r 0.62 with w 0.12 covers distances 0.50 to 0.62.
bool ring(vec2 p, vec2 c, float r, float w) {
    const float d = glm::length(p - c);
    return d <= r && d >= r - w;
}
bool stroke(vec2 p, vec2 a, vec2 b, float w) {
    const vec2 ab = b - a;
    // Projects p on the segment; clamping t to its ends gives the stroke round caps that reach w/2
    // past a and b. The ends must differ, since equal ones would divide by zero.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) <= w * 0.5f;
}
bool box(vec2 p, vec2 lo, vec2 hi) {
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}
// Each side value tells on which side of an edge p lies. Mixed signs mean outside, so the corners
// may come in either winding, and a point on an edge, with a zero, counts as inside.
bool triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    auto side = [](vec2 p1, vec2 p2, vec2 p3) {
        return (p1.x - p3.x) * (p2.y - p3.y) - (p2.x - p3.x) * (p1.y - p3.y);
    };
    const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}
// Joins a palm, four fingers and a slanted thumb. The fingers start inside the palm so that no
// seam shows.
bool hand(vec2 p, float fingerLength) {
    if (box(p, {-0.45f, -0.75f}, {0.4f, 0.1f}) || disc(p, {-0.02f, -0.72f}, 0.42f)) return true;
    for (int i = 0; i < 4; ++i) {
        // Finger centres fall at -0.36, -0.12, 0.12 and 0.36; a width of 0.2 leaves gaps of 0.04
        // between them.
        const float x = -0.36f + 0.24f * static_cast<float>(i);
        const float len = fingerLength * (i == 0 || i == 3 ? 0.8f : 1.0f);
        if (stroke(p, {x, 0.0f}, {x, len}, 0.2f)) return true;
    }
    return stroke(p, {0.35f, -0.35f}, {0.75f, 0.05f}, 0.22f);
}
// Expects dir to have length 1, as it scales the whole shape. For dir (0, -1) the shaft runs from
// (0, 0.7) to (0, -0.1) and the tip is at (0, -0.8). The shaft ends inside the head, so the two
// join.
bool arrow(vec2 p, vec2 dir) {
    const vec2 side{-dir.y, dir.x};
    return stroke(p, -dir * 0.7f, dir * 0.1f, 0.28f) ||
           triangle(p, dir * 0.8f, dir * 0.05f + side * 0.55f, dir * 0.05f - side * 0.55f);
}
bool person(vec2 p, bool crouched) {
    if (crouched)
        return disc(p, {-0.1f, 0.25f}, 0.2f) || stroke(p, {-0.1f, 0.0f}, {0.2f, -0.35f}, 0.26f) ||
               stroke(p, {0.2f, -0.35f}, {-0.15f, -0.55f}, 0.22f) ||
               stroke(p, {-0.15f, -0.55f}, {0.15f, -0.85f}, 0.2f) ||
               stroke(p, {-0.05f, -0.1f}, {-0.45f, -0.3f}, 0.16f);
    return disc(p, {0.0f, 0.72f}, 0.2f) || stroke(p, {0.0f, 0.45f}, {0.0f, -0.2f}, 0.28f) ||
           stroke(p, {0.0f, -0.2f}, {-0.25f, -0.9f}, 0.2f) ||
           stroke(p, {0.0f, -0.2f}, {0.25f, -0.9f}, 0.2f) ||
           stroke(p, {0.0f, 0.35f}, {-0.45f, -0.15f}, 0.16f) ||
           stroke(p, {0.0f, 0.35f}, {0.45f, -0.15f}, 0.16f);
}

} // namespace

bool iconCovers(Icon icon, vec2 p) {
    switch (icon) {
    case Icon::None:
        return false;
    case Icon::Hand:
        return hand(p, 0.8f);
    case Icon::Take: // a hand closing on a ball
        // Adding to p moves the shape the opposite way: the hand drops by 0.2, its longest fingers
        // end at 0.35 + 0.1 - 0.2 = 0.25, and the ball begins above them at 0.32.
        return hand(p + vec2(0.0f, 0.2f), 0.35f) || disc(p, {0.0f, 0.62f}, 0.3f);
    case Icon::TakeGlove: // a hand with a thick cuff
        return hand(p + vec2(0.0f, -0.15f), 0.75f) || box(p, {-0.5f, -0.95f}, {0.45f, -0.6f});
    case Icon::Break: // a hammer
        return stroke(p, {-0.7f, -0.7f}, {0.25f, 0.25f}, 0.2f) ||
               stroke(p, {-0.05f, 0.65f}, {0.65f, -0.05f}, 0.38f);
    case Icon::Cut: // scissors
        return ring(p, {-0.45f, -0.55f}, 0.28f, 0.12f) || ring(p, {0.45f, -0.55f}, 0.28f, 0.12f) ||
               stroke(p, {-0.3f, -0.3f}, {0.35f, 0.85f}, 0.14f) ||
               stroke(p, {0.3f, -0.3f}, {-0.35f, 0.85f}, 0.14f);
    case Icon::Shoot: // a crosshair
        return ring(p, {0, 0}, 0.62f, 0.12f) || disc(p, {0, 0}, 0.12f) ||
               stroke(p, {0.0f, 0.35f}, {0.0f, 0.95f}, 0.12f) ||
               stroke(p, {0.0f, -0.35f}, {0.0f, -0.95f}, 0.12f) ||
               stroke(p, {0.35f, 0.0f}, {0.95f, 0.0f}, 0.12f) ||
               stroke(p, {-0.35f, 0.0f}, {-0.95f, 0.0f}, 0.12f);
    case Icon::Drop:
        // The arrow is raised by 0.15, which puts its tip at -0.65 and leaves a gap of 0.1 above
        // the ground bar.
        return arrow(p + vec2(0.0f, -0.15f), {0, -1}) || box(p, {-0.7f, -0.9f}, {0.7f, -0.75f});
    case Icon::Crouch:
        return person(p, true);
    case Icon::Stand:
        return person(p, false);
    case Icon::Hide: { // a crossed-out eye
        // Stretching y before the ring test flattens the ring into an ellipse 0.8 wide and about
        // 0.42 high from its centre. The pupil tests the plain p and stays round.
        const vec2 q{p.x, p.y * 1.9f};
        const bool eye = (ring(q, {0, 0}, 0.8f, 0.2f) || disc(p, {0, 0}, 0.22f));
        // A strip 0.3 wide is cut from the eye before the 0.14 slash is added, which leaves a
        // clear gap of 0.08 on each side of the slash.
        return (eye && !stroke(p, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.3f)) ||
               stroke(p, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.14f);
    }
    case Icon::Pause:
        return box(p, {-0.55f, -0.7f}, {-0.15f, 0.7f}) || box(p, {0.15f, -0.7f}, {0.55f, 0.7f});
    case Icon::Hint: // a light bulb
        return disc(p, {0.0f, 0.25f}, 0.5f) || box(p, {-0.25f, -0.5f}, {0.25f, -0.15f}) ||
               box(p, {-0.2f, -0.75f}, {0.2f, -0.58f});
    case Icon::Camera:
        // The ring is subtracted from the body, so the lens shows as a transparent circle in a
        // white camera.
        return (box(p, {-0.85f, -0.55f}, {0.85f, 0.45f}) && !ring(p, {0, -0.05f}, 0.38f, 0.12f)) ||
               box(p, {-0.3f, 0.45f}, {0.3f, 0.65f}) || disc(p, {0, -0.05f}, 0.15f);
    case Icon::Video: // a play sign in a frame
        return (ring(p, {0, 0}, 0.9f, 0.14f)) ||
               triangle(p, {-0.3f, 0.45f}, {-0.3f, -0.45f}, {0.5f, 0.0f});
    case Icon::Check:
        return stroke(p, {-0.7f, 0.0f}, {-0.2f, -0.5f}, 0.26f) ||
               stroke(p, {-0.2f, -0.5f}, {0.75f, 0.6f}, 0.26f);
    case Icon::ArrowLeft:
        return arrow(p, {-1, 0});
    case Icon::ArrowRight:
        return arrow(p, {1, 0});
    case Icon::ArrowUp:
        return arrow(p, {0, 1});
    case Icon::ArrowDown:
        return arrow(p, {0, -1});
    case Icon::Close:
        return stroke(p, {-0.65f, -0.65f}, {0.65f, 0.65f}, 0.26f) ||
               stroke(p, {-0.65f, 0.65f}, {0.65f, -0.65f}, 0.26f);
    }
    // Reached only by a value outside the enum, which covers nothing.
    return false;
}

void iconUv(Icon icon, glm::vec2& uvMin, glm::vec2& uvMax) {
    const Bitmap& atlas = iconAtlas();
    const int index = static_cast<int>(icon);
    // Cells fill row by row: index 10 gives column 2 and row 1, so its corner is at pixel (128,
    // 64).
    const float cx = static_cast<float>(index % kIconColumns * kIconCell);
    const float cy = static_cast<float>(index / kIconColumns * kIconCell);
    uvMin = {cx / static_cast<float>(atlas.width), cy / static_cast<float>(atlas.height)};
    uvMax = {(cx + kIconCell) / static_cast<float>(atlas.width),
             (cy + kIconCell) / static_cast<float>(atlas.height)};
}

const Bitmap& iconAtlas() {
    // The static local is built by the first caller and lives until the program ends, so the
    // returned reference can be kept.
    static const Bitmap atlas = [] {
        // Counts the icons from the last enumerator, so a new icon must go before Close or this
        // line must name the new last one.
        const int count = static_cast<int>(Icon::Close) + 1;
        // Rounds up to whole rows: 21 icons in 8 columns give 28 / 8 = 3 rows.
        const int rows = (count + kIconColumns - 1) / kIconColumns;
        // The background is white with zero alpha, so blending between neighbouring texels at an
        // edge changes the alpha and not the colour.
        Bitmap image(kIconColumns * kIconCell, rows * kIconCell, Color{1, 1, 1, 0});
        const int samples = 4;
        // Starts at 1 because cell 0 belongs to None and stays transparent.
        for (int i = 1; i < count; ++i) {
            const int ox = i % kIconColumns * kIconCell, oy = i / kIconColumns * kIconCell;
            for (int y = 0; y < kIconCell; ++y)
                for (int x = 0; x < kIconCell; ++x) {
                    int inside = 0;
                    for (int sy = 0; sy < samples; ++sy)
                        for (int sx = 0; sx < samples; ++sx) {
                            // A little margin so neighbouring cells never bleed.
                            const float u =
                                (static_cast<float>(x) + (sx + 0.5f) / samples) / kIconCell;
                            const float v =
                                (static_cast<float>(y) + (sy + 0.5f) / samples) / kIconCell;
                            // Maps the cell to -1.1..1.1 and flips y, as row 0 is the top. A shape
                            // that spans -1..1 fills about 58 of the 64 pixels.
                            const vec2 p{(u * 2.0f - 1.0f) * 1.1f, (1.0f - v * 2.0f) * 1.1f};
                            inside += iconCovers(static_cast<Icon>(i), p) ? 1 : 0;
                        }
                    // Alpha is the share of the 16 sample points inside the shape: 8 hits give
                    // 0.5.
                    image.setPixel(ox + x, oy + y,
                                   {1, 1, 1, static_cast<float>(inside) / (samples * samples)});
                }
        }
        return image;
    }();
    return atlas;
}

} // namespace engine
