// The area around the scientist.
#include "characters/PlayerNearScientistTrigger.h"

#include "characters/ScientistEvents.h"
#include "engine/physics/Collider.h"

namespace game {

namespace {

// Relays colliders entering and leaving the area to the scientist, without filtering them by tag.
// Both callbacks look him up anew at each event through this helper, which searches from the set
// object, or from the trigger itself when none is set; a null result drops the event.
ScientistEvents* scientistOf(const engine::Ref<engine::GameObject>& set,
                             const engine::GameObject& self) {
    return ScientistEvents::Of(set ? *set : self);
}

} // namespace

void PlayerNearScientistTrigger::onTriggerEnter(engine::Collider& other) {
    if (ScientistEvents* s = scientistOf(scientist, gameObject())) s->OnPlayerNearEnter(other);
}

void PlayerNearScientistTrigger::onTriggerExit(engine::Collider& other) {
    if (ScientistEvents* s = scientistOf(scientist, gameObject())) s->OnPlayerNearExit(other);
}

void PlayerNearScientistTrigger::describe(engine::Describe<PlayerNearScientistTrigger>& d) {
    d.doc("the area around the scientist: who enters or leaves is passed to him");
    d.field(ENGINE_MEMBER(scientist))
        .doc("the scientist; when not set, the one this area belongs to");
}

} // namespace game
