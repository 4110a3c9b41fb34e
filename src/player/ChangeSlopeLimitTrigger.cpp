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

void ChangeSlopeLimitTrigger::fields(engine::FieldVisitor& v) {
    Base::fields(v);
    v("slopeLimitInsideTrigger", slopeLimitInsideTrigger);
    v("stepOffsetInsideTrigger", stepOffsetInsideTrigger);
    v("skinWidthInsideTrigger", skinWidthInsideTrigger);
    v("lastSlope", lastSlope)("lastStepOffset", lastStepOffset)("lastSkinWidth", lastSkinWidth);
}

} // namespace game
