// A child zone of an ambience area.
#include "effects/CustomAmbientAudioZone.h"

#include "effects/CustomAmbientAudio.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// Makes an object's colliders report as triggers and passes the player's entries and exits on to
// the area the zone belongs to. Setup runs on the first enable and, when no area has been
// assigned, climbs the parents to the nearest one. After that the two callbacks forward to the
// area, which does the counting; the zone keeps no count of its own.
void CustomAmbientAudioZone::makeTriggerVolume(engine::GameObject& object) {
    auto* body = object.getComponent<engine::Rigidbody>();
    if (!body) body = &object.addComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    body->setUseGravity(false);
    // Only box colliders are switched; a collider of another shape keeps the setting it has.
    for (engine::BoxCollider* box : object.getComponents<engine::BoxCollider>())
        box->setIsTrigger(true);
}

void CustomAmbientAudioZone::onEnable() {
    // Later enables skip the parent search too, so a zone that found no area does not look again
    // after being moved under one.
    if (setUp_) return;
    setUp_ = true;
    makeTriggerVolume(gameObject());
    // A zone added below an area after the area was set up finds it itself.
    if (!main)
        for (engine::Transform* t = transform().parent(); t && !main; t = t->parent())
            main = t->gameObject().getComponent<CustomAmbientAudio>();
}

void CustomAmbientAudioZone::onTriggerEnter(engine::Collider& other) {
    if (main && other.gameObject().compareTag("Jugador")) main->OnEnterZone();
}

void CustomAmbientAudioZone::onTriggerExit(engine::Collider& other) {
    if (main && other.gameObject().compareTag("Jugador")) main->OnExitZone();
}

void CustomAmbientAudioZone::describe(engine::Describe<CustomAmbientAudioZone>& d) {
    d.doc("a child zone of an ambience area: the player inside it is inside the area");
    d.field(ENGINE_MEMBER(main)).state().doc("the area; set by the area when first enabled");
}

} // namespace game
