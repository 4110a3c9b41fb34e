// UI layout pass: walks every enabled canvas, places each object's rectangle on the screen and
// works out the opacity, interactivity, input blocking and clipping that the canvas groups and
// scroll lists above it give. Drawing and pointer raycasts both read its result.
#pragma once

#include "engine/ui/UiComponents.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine {

struct UiElement {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr; // the object's first enabled graphic, or null
    glm::vec4 rect{0.0f};       // screen pixels: min x, min y, max x, max y
    glm::vec4 clip{0.0f};       // drawing and hits are cut to this rectangle
    float alpha = 1.0f;         // opacity from the canvas groups
    float scale = 1.0f;         // pixels per canvas unit
    bool blocksRaycasts = true;
    bool interactable = true;
};

struct UiFrame {
    glm::vec2 screen{0.0f};
    std::vector<UiElement> elements; // back to front
};

// Lays out every enabled canvas of the running engine (none without one).
UiFrame layoutUi(const glm::vec2& screen);

// The top-most element under a point whose graphic is a raycast target and is not blocked.
const UiElement* raycastUi(const UiFrame& frame, const glm::vec2& point);

// Where a graphic adds its quads; clips them to the element's clip rectangle.
struct UiDrawContext {
    UiDrawList& list;
    const UiElement& element;
    void add(UiQuad quad);
};

// The canvas-state flags above an object: interactable when every group above allows it.
bool uiInteractable(const GameObject& object);

} // namespace engine
