// EventSystem: routes pointers (fingers, and the mouse as a finger) to the UI. A press goes to
// the top-most raycast target under it and from there to the nearest object up the hierarchy
// that handles it; that object keeps the finger (drags and the release go to it wherever the
// finger moves), so several fingers work several widgets at once. A click happens when the
// finger is released over the object it pressed.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <glm/vec2.hpp>

#include <map>
#include <vector>

namespace engine {

struct PointerEventData {
    int pointerId = 0;             // finger id; -1 for the mouse's left button
    glm::vec2 position{0.0f};      // screen pixels, origin bottom left
    glm::vec2 delta{0.0f};         // since the last event of this pointer
    glm::vec2 pressPosition{0.0f}; // where it went down
    bool dragging = false;
    GameObject* pressed = nullptr; // the object that took the press, or null
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(PointerEventData&) {}
    virtual void onDrag(PointerEventData& e) = 0;
    virtual void onEndDrag(PointerEventData&) {}
};

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerSample {
    int id = 0;
    glm::vec2 position{0.0f}; // screen pixels, origin bottom left
    PointerPhase phase = PointerPhase::Began;
};

class EventSystem : public EngineSystem {
public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem* current();

    float dragThreshold = 10.0f;       // pixels a finger moves before a drag begins
    glm::vec2 screen{1280.0f, 720.0f}; // pixels the UI is laid out on

    // Each frame: the fingers of the platform's input, when there is one.
    void update() override;
    // Feeds this frame's pointers (from the platform, or from tests and bots).
    void process(const std::vector<PointerSample>& pointers);
    // Whether a finger is on a UI object (the game ignores such fingers for looking).
    bool isPointerOverUi(int pointerId) const;
    // The object that holds a finger, or null.
    GameObject* captured(int pointerId) const;

private:
    struct Press {
        Ref<GameObject> down, click, drag;
        glm::vec2 pressPosition{0.0f}, last{0.0f};
        bool dragging = false;
    };
    std::map<int, Press> presses_;
};

} // namespace engine
