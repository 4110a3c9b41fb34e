// UiDrawList: what the user interface draws this frame, as coloured (optionally textured or
// rounded) rectangles in screen pixels with the origin at the bottom left, back to front. The
// UI module builds it from the canvases; the renderer draws it.
#pragma once

#include "engine/core/Bitmap.h"
#include "engine/core/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Video is the picture of the playing video clip, drawn in its own colours.
enum class UiTexture { White, Font, Icons, Video };

struct UiQuad {
    glm::vec2 min{0.0f}; // pixels, bottom-left corner
    glm::vec2 max{0.0f}; // pixels, top-right corner
    glm::vec2 uvMin{0.0f, 0.0f};
    glm::vec2 uvMax{1.0f, 1.0f};
    Color color = Color::white(); // alpha already includes the canvas groups' opacity
    UiTexture texture = UiTexture::White;
    float cornerRadius = 0.0f; // pixels; > 0 rounds the corners of an untextured quad
};

struct UiDrawList {
    glm::vec2 screen{0.0f}; // pixels
    std::vector<UiQuad> quads;
};

// Builds the draw list of every enabled canvas for a screen of that many pixels.
UiDrawList buildUiDrawList(const glm::vec2& screen);

// The atlases the quads' uv refer to (alpha holds the coverage); the version grows whenever
// one of them changes.
const Bitmap& uiAtlas(UiTexture texture);
std::uint64_t uiAtlasVersion();

// The current picture of the video being played (row 0 at the top); an empty one hides it. The
// version grows with each new picture, so the renderer uploads only what changed.
void setUiVideoFrame(Bitmap frame);
const Bitmap& uiVideoFrame();
std::uint64_t uiVideoVersion();

} // namespace engine
