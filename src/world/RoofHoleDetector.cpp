// RoofHoleDetector: the tiles that give way.
#include "world/RoofHoleDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "world/Utileria.h"

namespace game {

void RoofHoleDetector::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& who = other.gameObject();
    if (!who.compareTag("Jugador")) return;
    // The burst comes from under the player's feet and throws the tiles away from them.
    const glm::vec3 from = other.closestPoint(who.transform().position());
    for (const engine::Ref<engine::Rigidbody>& ref : tejas) {
        engine::Rigidbody* tile = ref.get();
        if (!tile) continue;
        utileria::soltarCuerpo(tile);
        tile->addExplosionForce(explosionForce, from, explosionRadius);
        tile->transform().setParent(nullptr, true);
    }
    utileria::sonarEn("roof_crash", transform().position());
    engine::Log::info("roof tiles fall: {}", gameObject().name());
    gameObject().setActive(false);
}

void RoofHoleDetector::describe(engine::Describe<RoofHoleDetector>& d) {
    d.doc("loose roof tiles that burst away under the player, once");
    d.field(ENGINE_MEMBER(tejas)).doc("the tiles' bodies");
}

} // namespace game
