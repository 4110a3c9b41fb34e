// The pig's back.
#include "characters/OverPigDetector.h"

#include "characters/PigEvents.h"
#include "engine/physics/Collider.h"

namespace game {

// Passes the player's arrival at the trigger, and the departure from it, to the pig found on this
// object or an ancestor; other tags are ignored, and without a pig the event is dropped.
void OverPigDetector::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    if (PigEvents* p = PigEvents::Of(gameObject())) p->OnOverPig();
}

void OverPigDetector::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    if (PigEvents* p = PigEvents::Of(gameObject())) p->OnLeavePig();
}

void OverPigDetector::describe(engine::Describe<OverPigDetector>& d) {
    d.doc("the pig's back: tells the pig when the player climbs on or gets off");
}

} // namespace game
