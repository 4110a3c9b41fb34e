// The pig's cell door.
#include "characters/DoorPigDetector.h"

#include "characters/PigEvents.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

// Turns the pig's charge into a broken door, once. A collider tagged "Pig" must enter the trigger
// while its PigEvents reports that it is breaking the door; the burst then starts from the point
// of the pig's collider nearest to the pig's transform. The burst frees the splinters, swaps the
// scene objects and ends by switching off the door's own object.
void DoorPigDetector::onTriggerEnter(engine::Collider& other) {
    if (broken || !other.gameObject().compareTag("Pig")) return;
    PigEvents* p = PigEvents::Of(other.gameObject());
    // Only a pig running at it breaks it; one that merely walks by does not.
    if (!p || !p->IsBreakingDoor()) return;
    burst(other.closestPoint(p->PigTransform().position()));
}

void DoorPigDetector::burst(const glm::vec3& centre) {
    broken = true;
    for (const engine::Ref<engine::Rigidbody>& splinter : astillas) {
        engine::Rigidbody* rb = splinter.get();
        if (!rb) continue;
        // A kinematic body ignores forces, so this must come before the explosion.
        rb->setIsKinematic(false);
        rb->addExplosionForce(10.0f, centre, 2.0f);
        // Detached because the door's object goes inactive below, which would take any splinter
        // still parented under it along.
        rb->transform().setParent(nullptr, true);
    }
    if (engine::AudioManager* a = engine::AudioManager::current())
        a->playCueAt("pig_break_wood", transform().position());
    if (engine::GameObject* g = action.get()) g->setActive(true);
    if (engine::GameObject* g = foodPuzleDetector.get()) g->setActive(false);
    engine::Log::info("the pig bursts its cell door");
    gameObject().setActive(false);
}

void DoorPigDetector::describe(engine::Describe<DoorPigDetector>& d) {
    d.doc("the pig's cell door: the pig running at it bursts it");
    d.field(ENGINE_MEMBER(astillas)).doc("the door's splinters, which fly when it bursts");
    d.field(ENGINE_MEMBER(foodPuzleDetector)).doc("the food detector, hidden with the door");
    d.field(ENGINE_MEMBER(action)).doc("shown once the door is broken");
    d.field(ENGINE_MEMBER(broken)).state().doc("the door has burst");
}

} // namespace game
