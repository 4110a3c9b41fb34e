// The pig's snout.
#include "characters/PigHitDetector.h"

#include "characters/PigEvents.h"
#include "engine/physics/Collider.h"

namespace game {

// Forwards each collider that enters the trigger, unfiltered, to the pig looked up from the set
// object or, without one, from this object; with no pig found nothing is called.
void PigHitDetector::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject* owner = pig ? pig.get() : &gameObject();
    if (PigEvents* p = PigEvents::Of(*owner)) p->OnHitDetected(other);
}

void PigHitDetector::describe(engine::Describe<PigHitDetector>& d) {
    d.doc("the pig's snout: whatever comes against it is passed to the pig");
    d.field(ENGINE_MEMBER(pig)).doc("the pig; when not set, the pig this snout belongs to");
}

} // namespace game
