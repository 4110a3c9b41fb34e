// EventosCollider: animation events on a collider.
#include "world/EventosCollider.h"

namespace game {

// When the reference resolves to nothing, the event passes without effect. This class never turns
// the trigger flag back on, so a second call changes nothing further.
void EventosCollider::desactivar_is_trigger() {
    if (engine::Collider* c = collider.get()) c->setIsTrigger(false);
}

void EventosCollider::describe(engine::Describe<EventosCollider>& d) {
    d.doc("makes a collider solid when an animation event calls it");
    d.field(ENGINE_MEMBER(collider)).doc("the collider the event makes solid");
    d.method(ENGINE_MEMBER(desactivar_is_trigger)).doc("makes the collider solid (not a trigger)");
}

} // namespace game
