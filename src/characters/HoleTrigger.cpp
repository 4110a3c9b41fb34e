// The floor that gives way.
#include "characters/HoleTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

// Breaks a floor into loose, falling pieces the first time a collider with one of three tags
// enters its trigger. The enter callback filters by tag and hands over to Fall, which can also be
// called directly. The fallen flag is set before a piece is touched, so later calls return at
// once.
bool HoleTrigger::BreaksFloor(const std::string& tag) {
    return tag == "Jugador" || tag == "Psicopata" || tag == "Hueso";
}

void HoleTrigger::onTriggerEnter(engine::Collider& other) {
    if (BreaksFloor(other.gameObject().tag())) Fall();
}

void HoleTrigger::Fall() {
    // Several colliders may come onto it in the same physics step: it breaks on the first.
    if (fallen) return;
    fallen = true;
    engine::Random& r = engine::random();
    for (const engine::Ref<engine::Rigidbody>& piece : cachos) {
        engine::Rigidbody* rb = piece.get();
        if (!rb) continue;
        engine::Transform& t = rb->transform();
        // A piece still parented under this object would be switched off with it when the method
        // deactivates it at the end.
        t.setParent(nullptr, true);
        rb->setIsKinematic(false);
        t.setPosition(t.position() - glm::vec3(0.0f, 0.2f, 0.0f));
        rb->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        // VelocityChange leaves mass out, so a heavy piece and a light one both start down at 5 to
        // 10.
        rb->addForce(glm::vec3(0.0f, -r.range(5.0f, 10.0f), 0.0f),
                     engine::ForceMode::VelocityChange);
        rb->addTorque(glm::vec3(0.0f, r.range(-10.0f, 10.0f), 0.0f), engine::ForceMode::Force);
    }
    engine::Log::info("the floor '{}' gives way", gameObject().name());
    gameObject().setActive(false);
}

void HoleTrigger::describe(engine::Describe<HoleTrigger>& d) {
    d.doc("a floor that gives way under the player, the butcher or his fallen body");
    d.field(ENGINE_MEMBER(cachos)).doc("the floor's pieces, which fall loose");
    d.field(ENGINE_MEMBER(fallen)).state().doc("the floor has given way");
    d.method(ENGINE_MEMBER(Fall)).doc("the floor gives way now");
}

} // namespace game
