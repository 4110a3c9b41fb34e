// UI components: fields, rectangle and scale maths, and how images and texts draw.
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Computes where UI elements go and how large they are, and turns visible ones into coloured
// quads. RectTransform resolves anchors into a rectangle in canvas units, and Canvas supplies the
// pixels per unit for a screen. The draw methods then read an element whose rectangle is already
// in pixels, take their colour or opacity from Graphic::drawColor, and add quads to the context.
// Enabled canvases share one list, kept up to date by onEnable and onDisable. The describe methods
// register the fields with their units, limits and help text.
glm::vec4 RectTransform::rectIn(const glm::vec2& parentSize) const {
    const glm::vec2 lo = anchorMin * parentSize, hi = anchorMax * parentSize;
    // With equal anchors the span is zero and sizeDelta is the whole size. With anchors 0 and 1 in
    // a parent 1000 wide, a sizeDelta of -20 gives a width of 980.
    const glm::vec2 size = hi - lo + sizeDelta;
    // The pivot serves twice: it picks the point in the anchors' span to measure from, and the
    // point of the rectangle that lands there. In the stretched example a pivot of 0.5 puts x at
    // 500 and the left edge at 500 - 490 = 10.
    const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const glm::vec2 corner = pivotAt - size * pivot;
    // Holds corner and size, unlike screenRect, which holds two corners.
    return {corner.x, corner.y, size.x, size.y};
}

void RectTransform::describe(Describe<RectTransform>& d) {
    d.field(ENGINE_MEMBER(anchorMin)).doc("lower left anchor, as shares of the parent's rectangle");
    d.field(ENGINE_MEMBER(anchorMax))
        .doc("upper right anchor, as shares of the parent's rectangle");
    d.field(ENGINE_MEMBER(pivot)).doc("the point it is placed and scaled by, as shares of itself");
    d.field(ENGINE_MEMBER(anchoredPosition))
        .unit("canvas units")
        .doc("from the anchors to the pivot");
    d.field(ENGINE_MEMBER(sizeDelta)).unit("canvas units").doc("size added to the anchors' span");
}

float Canvas::scaleFactor(const glm::vec2& screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return 1.0f;
    // Keeps the reference at 1 or more, so the divisions below can't be by zero; the screen sides
    // get the same floor to keep the logarithms finite.
    const glm::vec2 ref = glm::max(referenceResolution, glm::vec2(1.0f));
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log2(std::max(screen.x, 1.0f) / ref.x);
    const float logH = std::log2(std::max(screen.y, 1.0f) / ref.y);
    // Blending logarithms makes doubling and halving weigh the same. A 3840x1080 screen against
    // 1920x1080 gives 1 and 0, so a match of 0.5 yields 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

namespace {
// Creates the list on first use, so it exists whenever a canvas first enables itself. The pointers
// don't own the canvases.
std::vector<Canvas*>& liveCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
} // namespace

// Returns the list itself and not a copy, so enabling or disabling a canvas while walking it
// invalidates the loop's iterators.
const std::vector<Canvas*>& Canvas::live() {
    return liveCanvases();
}

void Canvas::onEnable() {
    liveCanvases().push_back(this);
}

void Canvas::onDisable() {
    std::vector<Canvas*>& list = liveCanvases();
    // Keeps the remaining canvases in the order they were enabled, and does nothing if this one is
    // absent.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field(ENGINE_MEMBER(scaleMode)).doc("fixed pixels, or scaled with the screen");
    d.field(ENGINE_MEMBER(referenceResolution))
        .unit("px")
        .doc("the screen size the layout is made for");
    d.field(ENGINE_MEMBER(matchWidthOrHeight))
        .range(0, 1)
        .doc("0 scales with the width, 1 with the height");
    d.field(ENGINE_MEMBER(sortingOrder)).doc("canvases with higher orders draw on top");
}

void CanvasGroup::describe(Describe<CanvasGroup>& d) {
    d.field(ENGINE_MEMBER(alpha)).range(0, 1).doc("multiplies the opacity of everything below");
    d.field(ENGINE_MEMBER(interactable)).doc("widgets below react to input");
    d.field(ENGINE_MEMBER(blocksRaycasts))
        .doc("graphics below can be hit by fingers and the mouse");
    d.field(ENGINE_MEMBER(ignoreParentGroups)).doc("groups above have no say");
}

// Multiplies colour, widget tint and group opacity; only the group's share is clamped. Alphas of
// 0.8, 0.5 and 0.5 give 0.2.
Color Graphic::drawColor(float groupAlpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            color.a * tint.a * std::clamp(groupAlpha, 0.0f, 1.0f)};
}

// The tint is not registered here, as it carries a widget's momentary state.
void Graphic::describe(Describe<Graphic>& d) {
    d.field(ENGINE_MEMBER(color)).doc("colour it is drawn in");
    d.field(ENGINE_MEMBER(raycastTarget)).doc("fingers and the mouse can hit it");
}

// Adds one quad per image, or none for the shape Icon without an icon. The rectangle holds its
// lower left and upper right corners in pixels.
void Image::draw(UiDrawContext& context) {
    const UiElement& e = context.element;
    UiQuad q;
    q.min = {e.rect.x, e.rect.y};
    q.max = {e.rect.z, e.rect.w};
    q.color = drawColor(e.alpha);
    switch (shape) {
    case ImageShape::Rectangle:
        break;
    case ImageShape::RoundedRectangle:
        // The radius is in canvas units and the quad in pixels, hence the scale.
        q.cornerRadius = cornerRadius * e.scale;
        break;
    case ImageShape::Circle:
        // Larger than any realistic rectangle, so the limit always applies: a 200x100 rectangle
        // gets a radius of 50 and becomes a capsule, a square becomes a circle.
        q.cornerRadius = 1e6f;
        break; // clamped to half the short side
    case ImageShape::Icon: {
        if (icon == engine::Icon::None) return;
        // Shrinks the quad to a centred square on the shorter side: 200x100 becomes 100x100, with
        // 50 pixels free at the left and right.
        if (preserveAspect) {
            const glm::vec2 size = q.max - q.min;
            const float side = std::min(size.x, size.y);
            const glm::vec2 centre = (q.min + q.max) * 0.5f;
            q.min = centre - glm::vec2(side * 0.5f);
            q.max = centre + glm::vec2(side * 0.5f);
        }
        q.texture = UiTexture::Icons;
        iconUv(icon, q.uvMin, q.uvMax);
        break;
    }
    }
    context.add(q);
}

void Image::describe(Describe<Image>& d) {
    d.field(ENGINE_MEMBER(shape)).doc("what it draws in its rectangle");
    d.field(ENGINE_MEMBER(icon)).doc("the picture of shape Icon");
    d.field(ENGINE_MEMBER(cornerRadius))
        .unit("canvas units")
        .range(0, std::nullopt)
        .doc("rounding of a rounded rectangle");
    d.field(ENGINE_MEMBER(preserveAspect)).doc("icons stay square in their rectangle");
}

void RawImage::draw(UiDrawContext& context) {
    const Bitmap& picture = uiVideoFrame();
    if (picture.empty()) return;
    const UiElement& e = context.element;
    UiQuad q;
    q.min = {e.rect.x, e.rect.y};
    q.max = {e.rect.z, e.rect.w};
    if (preserveAspect) {
        const glm::vec2 size = q.max - q.min;
        const float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);
        glm::vec2 fitted = size;
        // A rectangle wider than the clip keeps its height and loses width; otherwise it keeps its
        // width. A 16:9 clip in 400x400 becomes 400x225. The floor on the height avoids dividing
        // by zero in a flat rectangle.
        if (size.x / std::max(size.y, 1e-3f) > aspect)
            fitted.x = size.y * aspect;
        else
            fitted.y = size.x / aspect;
        const glm::vec2 centre = (q.min + q.max) * 0.5f;
        q.min = centre - fitted * 0.5f;
        q.max = centre + fitted * 0.5f;
    }
    q.color = Color::white();
    // Takes just the alpha, so the clip fades with its groups but its colours are not tinted.
    q.color.a = drawColor(e.alpha).a;
    q.texture = UiTexture::Video;
    context.add(q);
}

void RawImage::describe(Describe<RawImage>& d) {
    d.doc("the picture of the playing video clip");
    d.field(ENGINE_MEMBER(preserveAspect)).doc("keeps the clip's proportions in the rectangle");
}

// Lays the text out anew on each draw, so changes to the string, size or rectangle need no cached
// layout to be refreshed.
void Text::draw(UiDrawContext& context) {
    const UiElement& e = context.element;
    const Font& font = Font::standard();
    const TextLayout layout =
        font.layout(text, static_cast<float>(fontSize) * e.scale, {e.rect.x, e.rect.y},
                    {e.rect.z, e.rect.w}, alignment, wrap, lineSpacing);
    const Color c = drawColor(e.alpha);
    // Glyph corners come back already placed in screen pixels; each visible glyph becomes its own
    // quad in the font atlas.
    for (const PlacedGlyph& g : layout.glyphs) {
        UiQuad q;
        q.min = g.min;
        q.max = g.max;
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        q.color = c;
        q.texture = UiTexture::Font;
        context.add(q);
    }
}

void Text::describe(Describe<Text>& d) {
    d.field(ENGINE_MEMBER(text)).doc("what it says");
    // An empty upper limit leaves the range open, so sizes have a minimum of 1 and no maximum.
    d.field(ENGINE_MEMBER(fontSize))
        .unit("canvas units")
        .range(1, std::nullopt)
        .doc("height of the letters");
    d.field(ENGINE_MEMBER(alignment)).doc("where the lines sit in the rectangle");
    d.field(ENGINE_MEMBER(wrap)).doc("breaks lines at the rectangle's width");
    d.field(ENGINE_MEMBER(lineSpacing))
        .range(0, std::nullopt)
        .doc("multiplies the distance between lines");
}

void VerticalLayoutGroup::describe(Describe<VerticalLayoutGroup>& d) {
    // The four values map to x, y, z and w in the order given, with both horizontal sides first.
    d.field(ENGINE_MEMBER(padding)).unit("canvas units").doc("left, right, top, bottom");
    d.field(ENGINE_MEMBER(spacing)).unit("canvas units").doc("between children");
    d.field(ENGINE_MEMBER(childControlWidth))
        .doc("children take the full width inside the padding");
    d.field(ENGINE_MEMBER(fitHeight)).doc("its own height becomes the children's total");
}

} // namespace engine
