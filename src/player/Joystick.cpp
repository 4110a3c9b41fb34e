// The on-screen movement knob and the shared touch flag.
#include "player/Joystick.h"

#include "engine/core/Transform.h"
#include "engine/ui/UiComponents.h"

#include <algorithm>
#include <cmath>

namespace game {

// Turns one finger's drag into a knob offset and claims that finger in TouchControlManager, which
// the look area shares. The order is start, which records the rest position, then press, drags and
// lift; drags and lifts from other fingers are ignored by id. On destruction the claim is released
// only by the joystick that is the current instance, so an old one cannot free a finger held by
// its successor.
void Joystick::onDestroy() {
    // The finger it held goes with it (the engine clears the slot right after this).
    if (instance.get() == this) TouchControlManager::Reset();
}

void Joystick::start() {
    const glm::vec2 p = Offset();
    m_StartPos = {p.x, p.y, 0.0f};
}

glm::vec2 Joystick::Offset() const {
    if (auto* r = getComponent<engine::RectTransform>()) return r->anchoredPosition;
    const glm::vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void Joystick::SetOffset(glm::vec2 offset) {
    if (auto* r = getComponent<engine::RectTransform>())
        r->anchoredPosition = offset;
    else
        transform().setLocalPosition({offset.x, offset.y, 0.0f});
}

// Goes to zero, not to m_StartPos, and leaves the finger claimed.
void Joystick::Reset() {
    SetOffset({0.0f, 0.0f});
}

void Joystick::onPointerDown(engine::PointerEventData& e) {
    if (TouchControlManager::busy) return;
    TouchControlManager::fingerId = e.pointerId;
    TouchControlManager::busy = true;
}

void Joystick::onDrag(engine::PointerEventData& e) {
    if (e.pointerId != TouchControlManager::fingerId) return;
    const glm::vec2 rest{m_StartPos.x, m_StartPos.y};
    glm::vec2 pointer = e.position; // screen pixels without a layout
    float scale = 1.0f;
    glm::vec2 restScreen = rest;
    if (auto* r = getComponent<engine::RectTransform>()) {
        scale = r->canvasScale() > 0.0f ? r->canvasScale() : 1.0f;
        const glm::vec4 s = r->screenRect();
        const glm::vec2 centre{(s.x + s.z) * 0.5f, (s.y + s.w) * 0.5f};
        // The rectangle moves with the knob, so its displacement is taken off to find the rest
        // point. At scale 2, a centre at 500 and an offset of 30 give 440; a pointer at 540 then
        // means a delta of 50.
        restScreen = centre - (Offset() - rest) * scale;
    }
    const glm::vec2 delta = (pointer - restScreen) / scale;
    const float range = static_cast<float>(MovementRange);
    // Each axis is cut to whole units and limited separately: with a range of 100, (130.7, -40.9)
    // becomes (100, -40).
    SetOffset(rest + glm::vec2(std::clamp(std::trunc(delta.x), -range, range),
                               std::clamp(std::trunc(delta.y), -range, range)));
}

void Joystick::onPointerUp(engine::PointerEventData& e) {
    if (e.pointerId != TouchControlManager::fingerId) return;
    SetOffset({m_StartPos.x, m_StartPos.y});
    TouchControlManager::Reset();
}

void Joystick::describe(engine::Describe<Joystick>& d) {
    d.doc("the on-screen movement knob");
    d.field(ENGINE_MEMBER(MovementRange))
        .unit("canvas units")
        .range(0, std::nullopt)
        .doc("how far the knob may leave its rest, per axis");
    d.field(ENGINE_MEMBER(m_StartPos))
        .state()
        .unit("canvas units")
        .doc("the knob's rest position, taken when the scene starts");
    d.method(ENGINE_MEMBER(Reset)).doc("the knob back at local position zero");
    d.method(ENGINE_MEMBER(SetOffset)).doc("puts the knob at this local position");
    d.singleton(&Joystick::instance);
}

} // namespace game
