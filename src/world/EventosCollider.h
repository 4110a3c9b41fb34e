// EventosCollider: lets an animation clip make a collider solid at one of its events.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace game {

class EventosCollider : public engine::Behaviour {
    ENGINE_COMPONENT(EventosCollider, engine::Behaviour)
public:
    engine::Ref<engine::Collider> collider;

    void desactivar_is_trigger();

    static void describe(engine::Describe<EventosCollider>& d);
};

} // namespace game
