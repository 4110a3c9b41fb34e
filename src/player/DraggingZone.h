// DraggingZone: the screen area for looking around; its drags turn the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace game {

class DraggingZone : public engine::Behaviour, public engine::DragHandler {
    ENGINE_COMPONENT(DraggingZone, engine::Behaviour)
public:
    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
};

} // namespace game
