// The key locks and the hook of the final door.
#include "world/TrabasPuertaFinal.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/LlaveAzul.h"
#include "world/LlaveCerrojo.h"
#include "world/LlaveLaboratorio.h"
#include "world/LlaveRoja.h"

namespace game {

namespace {

// Opens the final door's key locks and breaks its hook. TrabaPuertaFinal holds the common course:
// MyUpdate offers the action while the right key is carried, and accion_general marks the lock
// open, runs the subclass's abrir, then reports the lock and its puzzle. Each subclass supplies
// the key test and the visible effect. Gancho stands apart: a shot, not a key, sets it off. The
// blue padlock and the hook share the helper that turns a body dynamic, which ignores a null body.
void dynamicFall(engine::Rigidbody* body) {
    if (!body) return;
    body->setIsKinematic(false);
    body->setUseGravity(true);
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
}

} // namespace

void TrabaPuertaFinal::MyUpdate() {
    accion = !abierta && llevaHerramienta() ? Accion::Agarrar : Accion::SinAccion;
}

void TrabaPuertaFinal::accion_general() {
    // The key is tested again at the moment of use, as accion dates from the last MyUpdate.
    if (abierta || !llevaHerramienta()) return;
    // Set before abrir, which may consume the key: from here on the open state no longer depends
    // on what the player carries.
    abierta = true;
    accion = Accion::SinAccion;
    abrir();
    cerraduras::trabaDePuertaFinalAbierta(nombre());
    cerraduras::completar(puzzle());
}

// Plays the state on the direct parent's animator, not on one further up; without a parent or an
// animator there it does nothing.
void TrabaPuertaFinal::animarPadre(const char* estado) {
    if (engine::Transform* parent = transform().parent())
        if (auto* animator = parent->gameObject().getComponent<engine::Animator>())
            animator->play(estado);
}

void TrabaPuertaFinal::describe(engine::Describe<TrabaPuertaFinal>& d) {
    d.doc("a lock of the final door, opened with its tool");
    d.field(ENGINE_MEMBER(abierta)).state().doc("opened: it stays open");
}

bool TrabaCerrojo::llevaHerramienta() const {
    return Cartera::lleva<LlaveCerrojo>();
}
void TrabaCerrojo::abrir() {
    // The bolt's key is used up, unlike the red one.
    cerraduras::consumirLlave();
    animarPadre("Abrir");
    cerraduras::sonar("use_round_key", transform());
}

bool TrabaLlaveRoja::llevaHerramienta() const {
    return Cartera::lleva<LlaveRoja>();
}
void TrabaLlaveRoja::abrir() {
    animarPadre("Abrir"); // the red key is kept
    cerraduras::sonar("padlock", transform());
}

bool TrabaLlaveAzul::llevaHerramienta() const {
    return Cartera::lleva<LlaveAzul>();
}
void TrabaLlaveAzul::abrir() {
    // The staple, this object's own body, falls even when no padlock is set; the sound comes only
    // with a padlock.
    dynamicFall(getComponent<engine::Rigidbody>());
    if (engine::GameObject* padlock = candado.get()) {
        // The padlock hangs inside the staple's box: falling together, they must not push
        // each other apart.
        for (engine::Collider* own : gameObject().getComponents<engine::Collider>())
            for (engine::Collider* other : padlock->getComponentsInChildren<engine::Collider>(true))
                engine::Physics::ignoreCollision(*own, *other);
        dynamicFall(padlock->getComponent<engine::Rigidbody>());
        cerraduras::sonar("padlock", padlock->transform());
        // Detached from its parent so that the padlock falls as a body of its own instead of
        // following the staple's transform.
        padlock->transform().setParent(nullptr, true);
    }
}

void TrabaLlaveAzul::describe(engine::Describe<TrabaLlaveAzul>& d) {
    d.doc("the final door's blue padlock: it falls off");
    d.field(ENGINE_MEMBER(candado)).doc("the padlock that falls off");
}

void TrabaLlaveAmarilla::awake() {
    TrabaPuertaFinal::awake();
    // The key in the lock stays hidden until abrir shows it.
    if (engine::GameObject* key = llave_colocada.get()) key->setActive(false);
}

bool TrabaLlaveAmarilla::llevaHerramienta() const {
    return Cartera::lleva<LlaveLaboratorio>();
}
void TrabaLlaveAmarilla::abrir() {
    cerraduras::consumirLlave();
    if (engine::GameObject* key = llave_colocada.get()) {
        key->setActive(true);
        // The turn starts 0.2 after the key appears and takes 0.25, so it ends at 0.45.
        engine::tween::localRotate(key->transform(), keyEndRotation, 0.25f).setDelay(0.2f);
    }
    cerraduras::sonar("padlock", transform());
}

void TrabaLlaveAmarilla::describe(engine::Describe<TrabaLlaveAmarilla>& d) {
    d.doc("the final door's yellow lock (the laboratory key)");
    d.field(ENGINE_MEMBER(llave_colocada)).doc("the key shown turning in the lock");
    d.field(ENGINE_MEMBER(keyEndRotation)).unit("degrees").doc("the turned key's local angles");
}

void Gancho::awake() {
    // A body that is already set is kept; the object's own is only the fallback.
    if (!body) body = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
}

void Gancho::OnShoot(engine::Transform& /*hit*/) {
    // Later shots at the falling hook must neither report it again nor schedule a second
    // desactivar.
    if (esta_roto) return;
    dynamicFall(body.get());
    esta_roto = true;
    cerraduras::trabaDePuertaFinalAbierta("gancho");
    // Leaves the hook 3.0 to fall in view before the whole object is switched off.
    invoke("desactivar", 3.0f, [this] { desactivar(); });
}

void Gancho::desactivar() {
    gameObject().setActive(false);
}

void Gancho::describe(engine::Describe<Gancho>& d) {
    d.doc("the final door's hook: a shotgun shot breaks it");
    d.field(ENGINE_MEMBER(body)).doc("its body; the own one when empty");
    d.field(ENGINE_MEMBER(esta_roto)).state().doc("broken by a shot");
    d.method(ENGINE_MEMBER(desactivar)).doc("hides the fallen hook");
}

} // namespace game
