// The food in the pig's cage.
#include "characters/FoodPuzleDetector.h"

#include "characters/PigEvents.h"
#include "engine/physics/Collider.h"

namespace game {

// Sends a pig that enters the food's trigger running at its door, unless it is already breaking
// it, so that a second contact does not call BreakDoor() again.
void FoodPuzleDetector::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Pig")) return;
    PigEvents* p = PigEvents::Of(other.gameObject());
    if (p && !p->IsBreakingDoor()) p->BreakDoor();
}

void FoodPuzleDetector::describe(engine::Describe<FoodPuzleDetector>& d) {
    d.doc("the food in the pig's cage: the pig walking in runs at its cell door");
}

} // namespace game
