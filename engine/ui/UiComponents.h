// The UI toolkit's components. A Canvas draws the objects below it in hierarchy order (later
// siblings on top) in a screen-space rectangle scaled from a reference resolution; a
// RectTransform places an object in its parent's rectangle by anchors, pivot, position and size
// (canvas units, y up); a CanvasGroup fades and blocks a whole branch. Objects below a canvas
// without a RectTransform fill their parent's rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/Icons.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
public:
    glm::vec2 anchorMin{0.5f, 0.5f}; // 0..1 of the parent's rectangle, y up
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};         // 0..1 of this rectangle
    glm::vec2 anchoredPosition{0.0f};    // canvas units from the anchors to the pivot
    glm::vec2 sizeDelta{100.0f, 100.0f}; // canvas units added to the anchors' span

    // The rectangle from the last layout, in screen pixels (min x, min y, max x, max y).
    const glm::vec4& screenRect() const { return screenRect_; }
    // Pixels per canvas unit from the last layout.
    float canvasScale() const { return canvasScale_; }
    void setScreenRect(const glm::vec4& r, float scale) {
        screenRect_ = r;
        canvasScale_ = scale;
    }
    // The local rectangle for a parent of `parentSize` canvas units: offset of its lower left
    // corner from the parent's lower left corner, and size.
    glm::vec4 rectIn(const glm::vec2& parentSize) const;

    static void describe(Describe<RectTransform>& d);

private:
    glm::vec4 screenRect_{0.0f};
    float canvasScale_ = 1.0f;
};

ENGINE_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas, Behaviour)
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f; // 0 follows the width, 1 the height (log-space blend)
    int sortingOrder = 0;            // canvases with higher orders draw on top

    // Pixels per canvas unit on a screen of that size.
    float scaleFactor(const glm::vec2& screen) const;
    static void describe(Describe<Canvas>& d);

    // Canvases that are active and enabled, in the order they were enabled: the layout and
    // the input ask every frame, and a walk over the scene for them cost more than the rest.
    static const std::vector<Canvas*>& live();

protected:
    void onEnable() override;
    void onDisable() override;
};

class CanvasGroup : public Behaviour {
    ENGINE_COMPONENT(CanvasGroup, Behaviour)
public:
    float alpha = 1.0f;         // 0..1, multiplies the branch's opacity
    bool interactable = true;   // widgets below react to input
    bool blocksRaycasts = true; // graphics below can be hit by pointers
    bool ignoreParentGroups = false;
    static void describe(Describe<CanvasGroup>& d);
};

// What the layout pass hands a graphic to draw into.
struct UiDrawContext;

// Base of what draws: a colour and whether pointers can hit it.
class Graphic : public Behaviour {
    ENGINE_COMPONENT(Graphic, Behaviour)
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Colour set by a widget's state (pressed, disabled); multiplies `color`.
    Color tint = Color::white();
    Color drawColor(float groupAlpha) const;

    virtual void draw(UiDrawContext& context) = 0;
    static void describe(Describe<Graphic>& d);
};

ENGINE_ENUM(ImageShape, Rectangle, RoundedRectangle, Circle, Icon)

class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)
public:
    ImageShape shape = ImageShape::Rectangle;
    engine::Icon icon = engine::Icon::None; // with shape Icon
    float cornerRadius = 16.0f;             // canvas units, rounded rectangles
    bool preserveAspect = true;             // icons stay square in their rectangle

    void draw(UiDrawContext& context) override;
    static void describe(Describe<Image>& d);
};

// Draws the picture of the playing video clip (UiTexture::Video) in its rectangle, keeping the
// clip's proportions (bars of `color` around it); nothing while no clip shows a picture.
class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage, Graphic)
public:
    bool preserveAspect = true;
    void draw(UiDrawContext& context) override;
    static void describe(Describe<RawImage>& d);
};

class Text : public Graphic {
    ENGINE_COMPONENT(Text, Graphic)
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }
    std::string text;  // UTF-8
    int fontSize = 14; // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true; // break lines at the rectangle's width
    float lineSpacing = 1.0f;

    void draw(UiDrawContext& context) override;
    static void describe(Describe<Text>& d);
};

// Stacks the children top to bottom (children's heights from their sizeDelta.y); the content
// of scroll lists.
class VerticalLayoutGroup : public Behaviour {
    ENGINE_COMPONENT(VerticalLayoutGroup, Behaviour)
public:
    glm::vec4 padding{0.0f};       // canvas units: left, right, top, bottom
    float spacing = 0.0f;          // canvas units between children
    bool childControlWidth = true; // children take the full width inside the padding
    bool fitHeight = false;        // this object's height becomes the children's total
    static void describe(Describe<VerticalLayoutGroup>& d);
};

} // namespace engine
