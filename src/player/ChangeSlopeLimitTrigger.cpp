// The climbing zone.
#include "player/ChangeSlopeLimitTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerMovement.h"

namespace game {

void ChangeSlopeLimitTrigger::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    auto* cc = dynamic_cast<engine::CharacterController*>(&other);
    if (!cc) return;
    lastSlope = cc->slopeLimit();
    lastStepOffset = cc->stepOffset();
    lastSkinWidth = cc->skinWidth();
    cc->setSlopeLimit(static_cast<float>(slopeLimitInsideTrigger));
    cc->setStepOffset(stepOffsetInsideTrigger);
    cc->setSkinWidth(skinWidthInsideTrigger);
    if (auto* m = other.gameObject().getComponent<PlayerMovement>()) m->inLadder = true;
}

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
    d.field(ENGINE_MEMBER(slopeLimitInsideTrigger));
    d.field(ENGINE_MEMBER(stepOffsetInsideTrigger));
    d.field(ENGINE_MEMBER(skinWidthInsideTrigger));
    d.field(ENGINE_MEMBER(lastSlope));
    d.field(ENGINE_MEMBER(lastStepOffset));
    d.field(ENGINE_MEMBER(lastSkinWidth));
}

} // namespace game
