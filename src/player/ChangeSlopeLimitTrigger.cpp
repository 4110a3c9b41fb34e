// The climbing zone.
#include "player/ChangeSlopeLimitTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerMovement.h"

namespace game {

// Swaps three movement limits of the player's capsule while it overlaps the zone. Entering saves
// the capsule's own values in the last* fields, applies the zone's values and raises inLadder on
// the movement; leaving undoes both. Colliders without the "Jugador" tag, or that are not a
// character controller, are ignored in both directions. The saved values belong to one capsule at
// a time, so each exit relies on the entry before it.
void ChangeSlopeLimitTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    auto* cc = dynamic_cast<engine::CharacterController*>(&other);
    if (!cc) return;
    // Must be read before the setters below: afterwards the capsule would report the zone's
    // values, and leaving would put those back.
    lastSlope = cc->slopeLimit();
    lastStepOffset = cc->stepOffset();
    lastSkinWidth = cc->skinWidth();
    cc->setSlopeLimit(static_cast<float>(slopeLimitInsideTrigger));
    cc->setStepOffset(stepOffsetInsideTrigger);
    cc->setSkinWidth(skinWidthInsideTrigger);
    if (auto* m = other.gameObject().getComponent<PlayerMovement>()) m->inLadder = true;
}

// Uses the same two filters as the entry, so only a collider that could have filled the last*
// fields gets them back.
void ChangeSlopeLimitTrigger::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    auto* cc = dynamic_cast<engine::CharacterController*>(&other);
    if (!cc) return;
    cc->setSlopeLimit(lastSlope);
    cc->setStepOffset(lastStepOffset);
    cc->setSkinWidth(lastSkinWidth);
    if (auto* m = other.gameObject().getComponent<PlayerMovement>()) m->inLadder = false;
}

void ChangeSlopeLimitTrigger::describe(engine::Describe<ChangeSlopeLimitTrigger>& d) {
    d.doc("a climbing zone: inside it the player's capsule climbs anything");
    d.field(ENGINE_MEMBER(slopeLimitInsideTrigger))
        .unit("degrees")
        .range(0, 180)
        .doc("the capsule's slope limit inside");
    d.field(ENGINE_MEMBER(stepOffsetInsideTrigger))
        .unit("m")
        .range(0, std::nullopt)
        .doc("the capsule's step offset inside");
    d.field(ENGINE_MEMBER(skinWidthInsideTrigger))
        .unit("m")
        .range(0, std::nullopt)
        .doc("the capsule's skin width inside");
    d.field(ENGINE_MEMBER(lastSlope))
        .state()
        .unit("degrees")
        .doc("the capsule's own slope limit, put back on leaving");
    d.field(ENGINE_MEMBER(lastStepOffset))
        .state()
        .unit("m")
        .doc("the capsule's own step offset, put back on leaving");
    d.field(ENGINE_MEMBER(lastSkinWidth))
        .state()
        .unit("m")
        .doc("the capsule's own skin width, put back on leaving");
}

} // namespace game
