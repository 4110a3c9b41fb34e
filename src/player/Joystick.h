// Joystick: the on-screen movement knob. A finger pressed on it drags the knob within
// MovementRange canvas units of its rest position; lifting it puts the knob back. The movement
// reads the knob's local offset. TouchControlManager is the flag the look area and the joystick
// share so that one finger is not taken by both.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

struct TouchControlManager {
    static inline int fingerId = -1000; // the joystick's finger; -1000 when none
    static inline bool busy = false;    // the joystick holds a finger
    static void Reset() {
        fingerId = -1000;
        busy = false;
    }
};

class Joystick : public engine::Behaviour,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::DragHandler {
    ENGINE_COMPONENT(Joystick, engine::Behaviour)
public:
    static inline engine::Ref<Joystick> instance;

    int MovementRange = 100;    // canvas units the knob may leave its rest, per axis
    glm::vec3 m_StartPos{0.0f}; // rest position, taken when the scene starts

    // The knob's local position (canvas units; the anchored position under a RectTransform).
    glm::vec2 Offset() const;
    void SetOffset(glm::vec2 offset);
    // The knob back at local position zero (whenever control is taken away).
    void Reset();

    void onPointerDown(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

    static void describe(engine::Describe<Joystick>& d);

protected:
    void start() override;
    void onDestroy() override;
};

} // namespace game
