// GraneroDoorLockbehaviour: the barn padlock.
#include "world/GraneroDoorLockbehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "player/Cartera.h"
#include "player/Jugador.h"
#include "world/Cerraduras.h"
#include "world/LlaveVerde.h"
#include "world/Utileria.h"
#include "world/ZonaPeligrosa.h"

namespace game {

void GraneroDoorLockbehaviour::awake() {
    Elemento::awake();
    // A collider already assigned is kept; the search for an own box runs only when the field is
    // empty.
    if (!boxCollider)
        boxCollider = engine::Ref<engine::Collider>(getComponent<engine::BoxCollider>());
    if (!animator)
        animator =
            engine::Ref<engine::Animator>(gameObject().getComponentInParent<engine::Animator>());
}

// Shared by the prompt and the use, so both apply the same test. An unset door, a door in a state
// other than CLOSED_WITH_KEY, or a missing green key all answer no. The key is only looked for
// here, not used up.
bool GraneroDoorLockbehaviour::puedeAbrirse() const {
    const ContainerBehaviour* d = door.get();
    return !abierto && d && d->state == ContainerBehaviour::containerState::CLOSED_WITH_KEY &&
           Cartera::lleva<LlaveVerde>();
}

void GraneroDoorLockbehaviour::MyUpdate() {
    accion = puedeAbrirse() ? Accion::Agarrar : Accion::SinAccion;
}

void GraneroDoorLockbehaviour::accion_general() {
    // Tested again because the door or the carried items may have changed since MyUpdate last set
    // the prompt.
    if (!puedeAbrirse()) return;
    // Set before the delayed OpenLock: the door stays CLOSED_WITH_KEY for another 0.25 s, and
    // without this flag a second use in that gap would pass the test again.
    abierto = true;
    accion = Accion::SinAccion;
    if (engine::Collider* c = boxCollider.get()) c->setEnabled(false);
    engine::Log::info("barn padlock: the watched zone's camera switches on");
    for (ZonaPeligrosa* zone : engine::scenes().findAll<ZonaPeligrosa>(true))
        zone->OnEnableCamera();
    utileria::sonarSiguiendo("use_padlock_key", transform());
    if (engine::GameObject* padlock = candado.get()) {
        utileria::sonarSiguiendo("fall_padlock", padlock->transform(), 1.0f, 0.65f);
        // Detached before the body is let go, so the falling padlock no longer hangs under its old
        // parent.
        padlock->transform().setParent(nullptr, true);
        utileria::soltarCuerpo(padlock->getComponent<engine::Rigidbody>());
    }
    invoke("OpenLock", 0.25f, [this] { OpenLock(); });
}

void GraneroDoorLockbehaviour::OpenLock() {
    if (engine::Animator* a = animator.get()) a->play("abrir_cerradura");
    if (ContainerBehaviour* d = door.get()) {
        // The door becomes CLOSED, not open: this only lifts the lock, and opening the door is a
        // separate step. The sound's last argument delays it 0.3 s, so it is heard about 0.55 s
        // after the use.
        d->state = ContainerBehaviour::containerState::CLOSED;
        utileria::sonarEn("open_granero_lock", d->transform().position(), 1.0f, 0.3f);
    }
    if (Jugador* player = Jugador::find()) player->graneroCompleted = true;
    cerraduras::completar(PUZZLE_TYPE::CERRADURA_VERDE);
    engine::Log::info("review prompt requested");
}

void GraneroDoorLockbehaviour::describe(engine::Describe<GraneroDoorLockbehaviour>& d) {
    d.doc("the barn door's padlock, opened with the green key");
    d.field(ENGINE_MEMBER(door)).doc("the barn door it locks");
    d.field(ENGINE_MEMBER(candado)).doc("the padlock that drops off");
    d.field(ENGINE_MEMBER(boxCollider)).doc("its collider; its own box when empty");
    d.field(ENGINE_MEMBER(animator)).doc("plays the opening; the nearest above when empty");
    d.field(ENGINE_MEMBER(abierto)).state().doc("opened for good");
    d.method(ENGINE_MEMBER(OpenLock)).doc("the lock opens and the door can be opened");
}

} // namespace game
