// The look area.
#include "player/DraggingZone.h"

#include "engine/ui/UiComponents.h"
#include "ui/SimpleCamController.h"

namespace game {

namespace {

// Drag deltas in canvas units, so the same swipe turns as far on any screen.
glm::vec2 canvasDelta(const engine::Component& zone, const engine::PointerEventData& e) {
    const auto* r = zone.getComponent<engine::RectTransform>();
    const float scale = r && r->canvasScale() > 0.0f ? r->canvasScale() : 1.0f;
    return e.delta / scale;
}

} // namespace

void DraggingZone::onBeginDrag(engine::PointerEventData&) {
    if (SimpleCamController::instance) SimpleCamController::instance->OnStartOrbit();
}

void DraggingZone::onDrag(engine::PointerEventData& e) {
    if (SimpleCamController::instance)
        SimpleCamController::instance->DoOrbit(canvasDelta(*this, e), false);
}

void DraggingZone::onEndDrag(engine::PointerEventData& e) {
    if (SimpleCamController::instance)
        SimpleCamController::instance->OnFinishOrbit(canvasDelta(*this, e));
}

} // namespace game
