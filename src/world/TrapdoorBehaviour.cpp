// TrapdoorBehaviour: the metal trapdoor.
#include "world/TrapdoorBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "world/Utileria.h"

namespace game {

// Lifts the trapdoor, then throws it open, once. accion_general sets abierta against a second use
// and starts a short upward tween; when that ends, lanzar hands the door over to physics with an
// impulse. From then on its landings sound through onCollisionEnter.
void TrapdoorBehaviour::accion_general() {
    if (abierta) return;
    abierta = true;
    accion = Accion::SinAccion;
    utileria::sonarEn("open_metallic_trapdoor", transform().position());
    // The tween ends later, so the callback holds a Ref and does nothing if the trapdoor is gone
    // by then.
    const engine::Ref<TrapdoorBehaviour> self(this);
    // The target is absolute: from a height of 1.0 it rises to 1.25.
    engine::tween::moveY(transform(), transform().position().y + 0.25f, 0.25f).onComplete([self] {
        if (TrapdoorBehaviour* t = self.get()) t->lanzar();
    });
}

void TrapdoorBehaviour::lanzar() {
    forceApplied = true;
    if (auto* body = getComponent<engine::Rigidbody>()) {
        // Must precede addForce, as a kinematic body does not respond to forces.
        body->setIsKinematic(false);
        body->setUseGravity(true);
        body->addForce(forceDirection, engine::ForceMode::Impulse);
    }
    gameObject().setLayer(engine::Layers::nameToLayer("Default"));
    setEnabled(false);
}

void TrapdoorBehaviour::onCollisionEnter(const engine::Collision& collision) {
    // Touching the player makes no clang.
    if (collision.gameObject().compareTag("Jugador")) return;
    utileria::sonarEn("fall_metallic_trapdoor", transform().position());
}

void TrapdoorBehaviour::describe(engine::Describe<TrapdoorBehaviour>& d) {
    d.doc("a metal trapdoor lifted and thrown open once");
    d.field(ENGINE_MEMBER(forceApplied)).state().doc("thrown open");
    d.field(ENGINE_MEMBER(forceDirection)).unit("N s").doc("the throw, an impulse");
    d.field(ENGINE_MEMBER(abierta)).state().doc("used: it offers nothing more");
}

} // namespace game
