// RoofWindowDetectionTrigger: the player under the roof entrance.
#include "world/RoofWindowDetectionTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "world/RoofEntranceBehaviour.h"

namespace game {

// Only the player counts: a plank or a nail falling through the volume would otherwise take
// the climb away from a player still standing under the hole.
void RoofWindowDetectionTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    if (RoofEntranceBehaviour* w = window.get()) w->OnEnterZone();
}

void RoofWindowDetectionTrigger::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    if (RoofEntranceBehaviour* w = window.get()) w->OnExitZone();
}

void RoofWindowDetectionTrigger::describe(engine::Describe<RoofWindowDetectionTrigger>& d) {
    d.doc("the volume under the roof entrance: its climb is offered only in here");
    d.field(ENGINE_MEMBER(window)).doc("its roof entrance");
}

} // namespace game
